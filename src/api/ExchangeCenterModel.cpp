#include "api/ExchangeCenterModel.h"
#include "core/net/ServerSettings.h"

#include "api/ExchangeCenterAPI.h"
#include "core/model/UserInfoItem.h"
#include "core/net/BaseAPI.h"

namespace {

QVariant replyOrNothing(const std::optional<QVariantMap>& json) {
  return json ? QVariant(*json) : QVariant();
}

bool passed(const std::optional<QVariantMap>& json, bool ok) {
  return ok && json && ApiReply::passes(ReplyCheck::StatusZero, *json);
}

// A switch: the decrypted dictionary, on when its flag is "ON".
APIResultBlock switchReply(const ApiEndpoint& endpoint, const char* flag, ModelResultBlock result) {
  return [&endpoint, flag, result = std::move(result)](const std::optional<QVariantMap>& json,
                                                       const QString& msg, bool ok) {
    if (!result) return;
    if (!passed(json, ok)) return result(replyOrNothing(json), msg, false);
    const auto data = ApiReply::decryptWholeData(json->value("data"), endpoint.keys().desKey);
    if (!data || data->typeId() != QMetaType::QVariantMap) return result(QVariant(), msg, false);
    const QVariantMap dic = data->toMap();
    if (dic.value(QString::fromLatin1(flag)).toString() == QLatin1String("ON"))
      result(dic, msg, true);
    else
      result(dic, dic.value("hint").toString(), false);
  };
}

// A rate: the decrypted dictionary.
APIResultBlock rateReply(const ApiEndpoint& endpoint, ModelResultBlock result) {
  return [&endpoint, result = std::move(result)](const std::optional<QVariantMap>& json,
                                                 const QString& msg, bool ok) {
    if (!result) return;
    if (!passed(json, ok)) return result(replyOrNothing(json), msg, false);
    const auto data = ApiReply::decryptWholeData(json->value("data"), endpoint.keys().desKey);
    if (!data || data->typeId() != QMetaType::QVariantMap)
      return result(QVariant(), BaseAPI::kDataFailureText, false);
    result(*data, msg, true);
  };
}

// The reply itself on success, with `successMsg` when one is given.
APIResultBlock plainReply(ModelResultBlock result, const QString& successMsg = QString()) {
  return [successMsg, result = std::move(result)](const std::optional<QVariantMap>& json,
                                                  const QString& msg, bool ok) {
    if (!result) return;
    if (!passed(json, ok)) return result(replyOrNothing(json), msg, false);
    result(*json, successMsg.isNull() ? msg : successMsg, true);
  };
}

// A list: {"data": the items with the fields decrypted} (and "totalpages"
// when the reply has it and `withPages`).
APIResultBlock listReply(const ApiEndpoint& endpoint, QStringList fields, bool withPages,
                         ModelResultBlock result) {
  return [&endpoint, fields = std::move(fields), withPages, result = std::move(result)](
             const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
    if (!result) return;
    if (!passed(json, ok)) return result(replyOrNothing(json), msg, false);
    const QVariantList items = json->value("data").toList();
    QVariantMap out{
        {"data", ApiReply::decryptFields(QVariant(items), fields, endpoint.keys().desKey)}};
    if (withPages && json->contains("totalpages"))
      out.insert("totalpages", json->value("totalpages"));
    result(out, msg, true);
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

void ExchangeCenterModel::queryCaiOpen(ModelResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  const auto& e = ExchangeCenterAPI::endpoints();
  ExchangeCenterAPI::sharedAPI().queryCaiOpen(user.accountId(), kAppId, user.sign(),
                                              switchReply(e.caiOpen, "caiopen", std::move(result)));
}

void ExchangeCenterModel::queryPhoneOpen(ModelResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  const auto& e = ExchangeCenterAPI::endpoints();
  ExchangeCenterAPI::sharedAPI().queryPhoneOpen(
      user.accountId(), kAppId, user.sign(),
      switchReply(e.phoneOpen, "phoneopen", std::move(result)));
}

void ExchangeCenterModel::getCaiRate(ModelResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().getCaiRate(
      user.accountId(), kAppId, user.sign(),
      rateReply(ExchangeCenterAPI::endpoints().caiRate, std::move(result)));
}

void ExchangeCenterModel::getPhoneRate(ModelResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().getPhoneRate(
      user.accountId(), kAppId, user.sign(),
      rateReply(ExchangeCenterAPI::endpoints().phoneRate, std::move(result)));
}

void ExchangeCenterModel::saveCaipiao(const QString& gameid, const QStringList& ball,
                                      ModelResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().saveCaipiao(
      user.accountId(), gameid, ballText(ball), kAppId, user.sign(),
      plainReply(std::move(result), saveCaipiaoSuccessText()));
}

void ExchangeCenterModel::applyBillPayment(const QString& dealpoints, const QString& userphone,
                                           ModelResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().applyBillPayment(user.accountId(), dealpoints, userphone, kAppId,
                                                  user.sign(), plainReply(std::move(result)));
}

void ExchangeCenterModel::queryIosPointsWall(ModelResultBlock result) {
  ExchangeCenterAPI::sharedAPI().queryIosPointsWall(kAppId, UserInfoItem::sharedUser().sign(),
                                                    plainReply(std::move(result)));
}

void ExchangeCenterModel::queryRandomBanner(ModelResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().queryRandomBanner(
      user.accountId(), kAppId, user.sign(),
      listReply(ExchangeCenterAPI::endpoints().randomBanner, {"shopid", "imgpath"}, false,
                std::move(result)));
}

void ExchangeCenterModel::queryExPrizeNew(const QString& pages, const QString& prizename,
                                          const QString& extype, ModelResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().queryExPrizeNew(
      user.accountId(), kAppId, pages, prizename, extype, user.sign(),
      listReply(ExchangeCenterAPI::endpoints().exPrizeNew, {"prizeid", "imgpath"}, true,
                std::move(result)));
}

void ExchangeCenterModel::queryPrizeList(const QString& pages, const QString& type,
                                         const QString& prizename, const QString& chooseType,
                                         ModelResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().queryPrizeList(
      user.accountId(), kAppId, type, prizename, chooseType, pages, user.sign(),
      listReply(ExchangeCenterAPI::endpoints().prizeList, {"prizeid", "imgpath", "exchangeid"},
                true, std::move(result)));
}
