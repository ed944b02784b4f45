#include "api/AboutUsModel.h"

namespace {
const ApiEndpoint kNewsList{"about", "wlp/molive_618", "newsList.do"};
}

const ApiEndpoint& AboutUsModel::newsEndpoint() {
  return kNewsList;
}

void AboutUsModel::getBigThings(const QString& year, int page, ReplyResultBlock result) {
  ApiRequest::sendForData(
      kNewsList, QVariantMap{{"appid", "1"}},
      QVariantMap{{"year", year}, {"currpage", QString::number(page)}}, QString(""),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg) {
        if (result) result(json.value_or(QVariantMap()), msg, json.has_value());
      });
}
