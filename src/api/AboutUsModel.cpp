/*
 * Fetches one page of the company news for a year, sending the year and page number without a
 * sign, and turns the reply into an AboutUsBigThingsPage for the caller's block.
 */
#include "api/AboutUsModel.h"

namespace {
const ApiEndpoint kNewsList{"about", "wlp/molive_618", "newsList.do"};
}

const ApiEndpoint& AboutUsModel::newsEndpoint() {
  return kNewsList;
}

AboutUsBigThingsPage AboutUsBigThingsPage::fromReply(const QVariantMap& reply) {
  AboutUsBigThingsPage page;
  page.currpage = reply.value("currpage").toInt();
  // Entries that are not dictionaries are skipped, and a "data" that is not a list yields no
  // items.
  for (const QVariant& entry : reply.value("data").toList())
    if (entry.canConvert<QVariantMap>())
      page.items << AboutUsBigThingItem::initWithDataDic(entry.toMap());
  return page;
}

void AboutUsModel::getBigThings(const QString& year, int page, BigThingsBlock result) {
  ApiRequest::sendForData(
      kNewsList, QVariantMap{{"appid", "1"}},
      QVariantMap{{"year", year}, {"currpage", QString::number(page)}}, QString(""),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg) {
        // A failed request gives an empty page with Failed; without a block the reply is dropped.
        if (!result) return;
        if (!json) return result(AboutUsBigThingsPage(), msg, ResultStatus::Failed);
        result(AboutUsBigThingsPage::fromReply(*json), msg, ResultStatus::Ok);
      });
}
