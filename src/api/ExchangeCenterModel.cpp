#include "api/ExchangeCenterModel.h"
#include "core/net/ServerSettings.h"

#include "api/ExchangeCenterAPI.h"
#include "core/model/UserInfoItem.h"
#include "core/net/BaseAPI.h"

namespace {

QVariantMap replyOrNothing(const std::optional<QVariantMap>& json) {
  return json.value_or(QVariantMap());
}

bool passed(const std::optional<QVariantMap>& json, bool ok) {
  return ok && json && ApiReply::passes(ReplyCheck::StatusZero, *json);
}

// A switch: the decrypted dictionary, on when its flag is "ON".
APIResultBlock switchReply(const ApiEndpoint& endpoint, const char* flag, ReplyResultBlock result) {
  return [&endpoint, flag, result = std::move(result)](const std::optional<QVariantMap>& json,
                                                       const QString& msg, bool ok) {
    if (!result) return;
    if (!passed(json, ok)) return result(replyOrNothing(json), msg, false);
    const auto data = ApiReply::decryptWholeData(json->value("data"), endpoint.keys().desKey);
    if (!data || data->typeId() != QMetaType::QVariantMap) return result({}, msg, false);
    const QVariantMap dic = data->toMap();
    if (dic.value(QString::fromLatin1(flag)).toString() == QLatin1String("ON"))
      result(dic, msg, true);
    else
      result(dic, dic.value("hint").toString(), false);
  };
}

// A rate: the decrypted dictionary.
APIResultBlock rateReply(const ApiEndpoint& endpoint, ReplyResultBlock result) {
  return [&endpoint, result = std::move(result)](const std::optional<QVariantMap>& json,
                                                 const QString& msg, bool ok) {
    if (!result) return;
    if (!passed(json, ok)) return result(replyOrNothing(json), msg, false);
    const auto data = ApiReply::decryptWholeData(json->value("data"), endpoint.keys().desKey);
    if (!data || data->typeId() != QMetaType::QVariantMap)
      return result({}, BaseAPI::kDataFailureText, false);
    result(data->toMap(), msg, true);
  };
}

// The reply itself on success, with `successMsg` when one is given.
APIResultBlock plainReply(ReplyResultBlock result, const QString& successMsg = QString()) {
  return [successMsg, result = std::move(result)](const std::optional<QVariantMap>& json,
                                                  const QString& msg, bool ok) {
    if (!result) return;
    if (!passed(json, ok)) return result(replyOrNothing(json), msg, false);
    result(*json, successMsg.isNull() ? msg : successMsg, true);
  };
}

// The items of "data" as records, the fields decrypted.
template <class Record>
QList<Record> decryptedItems(const QVariantMap& reply, const ApiEndpoint& endpoint,
                             const QStringList& fields) {
  const QVariantList items = reply.value("data").toList();
  return recordsFromArray<Record>(
      ApiReply::decryptFields(QVariant(items), fields, endpoint.keys().desKey).toList());
}

// The banners.
APIResultBlock bannerReply(const ApiEndpoint& endpoint, QStringList fields,
                           ExchangeCenterModel::BannerListBlock result) {
  return [&endpoint, fields = std::move(fields), result = std::move(result)](
             const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
    if (!result) return;
    if (!passed(json, ok)) return result({}, msg, false);
    result(decryptedItems<RandomBannerItem>(*json, endpoint, fields), msg, true);
  };
}

// A page of prizes, with "totalpages" when the reply has it.
APIResultBlock prizePageReply(const ApiEndpoint& endpoint, QStringList fields,
                              ExchangeCenterModel::PrizePageBlock result) {
  return [&endpoint, fields = std::move(fields), result = std::move(result)](
             const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
    if (!result) return;
    if (!passed(json, ok)) return result({}, msg, false);
    ExchangePrizePage page;
    page.prizes = decryptedItems<ExchangePrizeItem>(*json, endpoint, fields);
    if (json->contains("totalpages")) page.totalpages = json->value("totalpages").toInt();
    result(page, msg, true);
  };
}
}  // namespace

QString ExchangeCenterModel::saveCaipiaoSuccessText() {
  return QStringLiteral("彩票兑换成功，请登录") + ServerSettings::shared().lotterySite() +
         QStringLiteral("查询彩票中奖信息，帐号为您的手机号码，密码为手机后6位(可在网站修改)。");
}

ExchangeCenterModel& ExchangeCenterModel::sharedModel() {
  static ExchangeCenterModel model;
  return model;
}

QString ExchangeCenterModel::ballText(const QStringList& numbers) {
  if (numbers.isEmpty()) return QStringLiteral("");
  QString text = QStringLiteral("[");
  for (qsizetype i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += ',';
    text += '"' + numbers[i] + '"';
  }
  return text + ']';
}

void ExchangeCenterModel::queryCaiOpen(ReplyResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  const auto& e = ExchangeCenterAPI::endpoints();
  ExchangeCenterAPI::sharedAPI().queryCaiOpen(user.accountId(), kAppId, user.sign(),
                                              switchReply(e.caiOpen, "caiopen", std::move(result)));
}

void ExchangeCenterModel::queryPhoneOpen(ReplyResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  const auto& e = ExchangeCenterAPI::endpoints();
  ExchangeCenterAPI::sharedAPI().queryPhoneOpen(
      user.accountId(), kAppId, user.sign(),
      switchReply(e.phoneOpen, "phoneopen", std::move(result)));
}

void ExchangeCenterModel::getCaiRate(ReplyResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().getCaiRate(
      user.accountId(), kAppId, user.sign(),
      rateReply(ExchangeCenterAPI::endpoints().caiRate, std::move(result)));
}

void ExchangeCenterModel::getPhoneRate(ReplyResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().getPhoneRate(
      user.accountId(), kAppId, user.sign(),
      rateReply(ExchangeCenterAPI::endpoints().phoneRate, std::move(result)));
}

void ExchangeCenterModel::saveCaipiao(const QString& gameid, const QStringList& ball,
                                      ReplyResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().saveCaipiao(
      user.accountId(), gameid, ballText(ball), kAppId, user.sign(),
      plainReply(std::move(result), saveCaipiaoSuccessText()));
}

void ExchangeCenterModel::applyBillPayment(const QString& dealpoints, const QString& userphone,
                                           ReplyResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().applyBillPayment(user.accountId(), dealpoints, userphone, kAppId,
                                                  user.sign(), plainReply(std::move(result)));
}

void ExchangeCenterModel::queryIosPointsWall(ReplyResultBlock result) {
  ExchangeCenterAPI::sharedAPI().queryIosPointsWall(kAppId, UserInfoItem::sharedUser().sign(),
                                                    plainReply(std::move(result)));
}

void ExchangeCenterModel::queryRandomBanner(BannerListBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().queryRandomBanner(
      user.accountId(), kAppId, user.sign(),
      bannerReply(ExchangeCenterAPI::endpoints().randomBanner, {"shopid", "imgpath"},
                  std::move(result)));
}

void ExchangeCenterModel::queryExPrizeNew(const QString& pages, const QString& prizename,
                                          const QString& extype, PrizePageBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().queryExPrizeNew(
      user.accountId(), kAppId, pages, prizename, extype, user.sign(),
      prizePageReply(ExchangeCenterAPI::endpoints().exPrizeNew, {"prizeid", "imgpath"},
                     std::move(result)));
}

void ExchangeCenterModel::queryPrizeList(const QString& pages, const QString& type,
                                         const QString& prizename, const QString& chooseType,
                                         PrizePageBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().queryPrizeList(
      user.accountId(), kAppId, type, prizename, chooseType, pages, user.sign(),
      prizePageReply(ExchangeCenterAPI::endpoints().prizeList, {"prizeid", "imgpath", "exchangeid"},
                     std::move(result)));
}
