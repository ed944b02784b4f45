/*
 * Adapts the exchange centre's replies to what its screens need. Each method reads accountId and
 * sign from the shared user when called, passes kAppId, and wraps the caller's block in one of the
 * adapters defined here. switchReply and rateReply decrypt the whole "data" object with the
 * endpoint's desKey. spendReply reports coin spending, and bannerReply and prizePageReply decrypt
 * the chosen fields of each listed item. The adapters hold references to entries of
 * ExchangeCenterAPI::endpoints(), and each one does nothing when the caller's block is empty.
 */
#include "api/ExchangeCenterModel.h"
#include "core/net/ServerSettings.h"

#include "api/ExchangeCenterAPI.h"
#include "api/HomeModelSupport.h"
#include "api/WalletValues.h"
#include "core/model/UserInfoItem.h"
#include "core/net/BaseAPI.h"

namespace {

// The reply as a dictionary or as the parsed object.
template <class Reply>
bool passed(const std::optional<Reply>& json, bool ok) {
  // Works for both reply shapes because ApiReply::passes is called on either the dictionary or the
  // object. The conditions are checked in order, so a failed transport or a missing body never
  // reaches the status check.
  return ok && json && ApiReply::passes(ReplyCheck::StatusZero, *json);
}

// A switch: on when the decrypted dictionary's flag is "ON", else its "hint".
APIResultBlock switchReply(const ApiEndpoint& endpoint, const char* flag, MsgResultBlock result) {
  // endpoint is held by reference; callers pass entries of the static table, so it still exists
  // when the reply arrives.
  return [&endpoint, flag, result = std::move(result)](const std::optional<QVariantMap>& json,
                                                       const QString& msg, bool ok) {
    if (!result) return;
    // A failure before decryption keeps the server's message.
    if (!passed(json, ok)) return result(msg, ResultStatus::Failed);
    const auto data = ApiReply::decryptWholeData(json->value("data"), endpoint.keys().desKey);
    // Undecryptable data, or data that is not an object, gives Failed with the server's msg rather
    // than the hint.
    if (!data || data->typeId() != QMetaType::QVariantMap) return result(msg, ResultStatus::Failed);
    const QVariantMap dic = data->toMap();
    // The match is exact and case-sensitive, so "on" or a missing flag counts as off; the message
    // is then the dictionary's "hint", empty if absent.
    if (dic.value(QString::fromLatin1(flag)).toString() == QLatin1String("ON"))
      result(msg, ResultStatus::Ok);
    else
      result(dic.value("hint").toString(), ResultStatus::Failed);
  };
}

// A rate: the decrypted dictionary's `key` as text.
APIResultBlock rateReply(const ApiEndpoint& endpoint, const char* key, RateBlock result) {
  return [&endpoint, key, result = std::move(result)](const std::optional<QVariantMap>& json,
                                                      const QString& msg, bool ok) {
    if (!result) return;
    // An empty rate always comes with Failed, so the block can rely on the status rather than on
    // the text.
    if (!passed(json, ok)) return result(QString(), msg, ResultStatus::Failed);
    const auto data = ApiReply::decryptWholeData(json->value("data"), endpoint.keys().desKey);
    // Decryption trouble replaces the server's message with the shared data-failure text.
    if (!data || data->typeId() != QMetaType::QVariantMap)
      return result(QString(), BaseAPI::kDataFailureText, ResultStatus::Failed);
    result(WalletValues::text(data->toMap().value(QString::fromLatin1(key))), msg,
           ResultStatus::Ok);
  };
}

// Coins spent, nothing to hand over: the message, `successMsg` on success
// when one is given. A request that went out without an answer stays
// Unanswered: the coins may be gone.
APIResultBlock spendReply(MsgResultBlock result, const QString& successMsg = QString()) {
  return [successMsg, result = std::move(result)](const std::optional<QVariantMap>& json,
                                                  const QString& msg, ResultStatus sent) {
    if (!result) return;
    if (!sent) return result(msg, sent);
    if (!passed(json, sent)) return result(msg, ResultStatus::Failed);
    // The test is isNull, not isEmpty: applyBillPayment passes no text and shows the server's msg,
    // while saveCaipiao's composed text replaces it.
    result(successMsg.isNull() ? msg : successMsg, ResultStatus::Ok);
  };
}

// The items of "data" as records, the fields decrypted.
template <class Record>
QList<Record> decryptedItems(const QJsonObject& reply, const ApiEndpoint& endpoint,
                             const QStringList& fields) {
  // Reads "data" from the parsed object and decrypts only the listed fields, always with the key
  // of the endpoint whose reply is being read.
  return HomeModelSupport::decryptedRecords<Record>(reply.value(QLatin1String("data")), fields,
                                                    endpoint.keys().desKey);
}

// The banners.
JsonResultBlock bannerReply(const ApiEndpoint& endpoint, QStringList fields,
                            ExchangeCenterModel::BannerListBlock result) {
  return [&endpoint, fields = std::move(fields), result = std::move(result)](
             const std::optional<QJsonObject>& json, const QString& msg, bool ok) {
    if (!result) return;
    // A failure hands the block an empty list with the server's message.
    if (!passed(json, ok)) return result({}, msg, false);
    result(decryptedItems<RandomBannerItem>(*json, endpoint, fields), msg, true);
  };
}

// A page of prizes, with "totalpages" when the reply has it.
JsonResultBlock prizePageReply(const ApiEndpoint& endpoint, QStringList fields,
                               ExchangeCenterModel::PrizePageBlock result) {
  return [&endpoint, fields = std::move(fields), result = std::move(result)](
             const std::optional<QJsonObject>& json, const QString& msg, bool ok) {
    if (!result) return;
    if (!passed(json, ok)) return result({}, msg, false);
    // prizes and totalpages start from the page's defaults, so a reply without "totalpages" leaves
    // that default in place.
    ExchangePrizePage page;
    page.prizes = decryptedItems<ExchangePrizeItem>(*json, endpoint, fields);
    // Read as a QVariant, as any other value: "12" counts as 12.
    if (json->contains(QLatin1String("totalpages")))
      page.totalpages = json->value(QLatin1String("totalpages")).toVariant().toInt();
    // Once the status passes, the page is reported as success whatever the number of items.
    result(page, msg, true);
  };
}
}  // namespace

// Built on each call from the current lottery site, placed between two fixed texts; saveCaipiao
// evaluates it while sending, so it uses the site set at that moment.
QString ExchangeCenterModel::saveCaipiaoSuccessText() {
  return QStringLiteral("彩票兑换成功，请登录") + ServerSettings::shared().lotterySite() +
         QStringLiteral("查询彩票中奖信息，帐号为您的手机号码，密码为手机后6位(可在网站修改)。");
}

ExchangeCenterModel& ExchangeCenterModel::sharedModel() {
  static ExchangeCenterModel model;
  return model;
}

// Builds a bracketed list of quoted numbers: {"01","07"} gives ["01","07"] and {"5"} gives ["5"].
// Each number is quoted as given, and an empty list gives an empty string rather than "[]".
QString ExchangeCenterModel::ballText(const QStringList& numbers) {
  if (numbers.isEmpty()) return QStringLiteral("");
  QString text = QStringLiteral("[");
  for (qsizetype i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += ',';
    text += '"' + numbers[i] + '"';
  }
  return text + ']';
}

void ExchangeCenterModel::queryCaiOpen(MsgResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // e refers to the static table, so the adapter's reference to the endpoint stays valid after
  // this call.
  const auto& e = ExchangeCenterAPI::endpoints();
  ExchangeCenterAPI::sharedAPI().queryCaiOpen(user.accountId(), kAppId, user.sign(),
                                              switchReply(e.caiOpen, "caiopen", std::move(result)));
}

void ExchangeCenterModel::queryPhoneOpen(MsgResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  const auto& e = ExchangeCenterAPI::endpoints();
  ExchangeCenterAPI::sharedAPI().queryPhoneOpen(
      user.accountId(), kAppId, user.sign(),
      switchReply(e.phoneOpen, "phoneopen", std::move(result)));
}

void ExchangeCenterModel::getCaiRate(RateBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // "cairate" is the key in the decrypted data whose value becomes the rate text.
  ExchangeCenterAPI::sharedAPI().getCaiRate(
      user.accountId(), kAppId, user.sign(),
      rateReply(ExchangeCenterAPI::endpoints().caiRate, "cairate", std::move(result)));
}

void ExchangeCenterModel::getPhoneRate(RateBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ExchangeCenterAPI::sharedAPI().getPhoneRate(
      user.accountId(), kAppId, user.sign(),
      rateReply(ExchangeCenterAPI::endpoints().phoneRate, "phonerate", std::move(result)));
}

void ExchangeCenterModel::saveCaipiao(const QString& gameid, const QStringList& ball,
                                      MsgResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // Both ballText and saveCaipiaoSuccessText are evaluated here, before the request is sent.
  ExchangeCenterAPI::sharedAPI().saveCaipiao(
      user.accountId(), gameid, ballText(ball), kAppId, user.sign(),
      spendReply(std::move(result), saveCaipiaoSuccessText()));
}

void ExchangeCenterModel::applyBillPayment(const QString& dealpoints, const QString& userphone,
                                           MsgResultBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // No success text is given, so on success the server's message is shown.
  ExchangeCenterAPI::sharedAPI().applyBillPayment(user.accountId(), dealpoints, userphone, kAppId,
                                                  user.sign(), spendReply(std::move(result)));
}

void ExchangeCenterModel::queryIosPointsWall(TypedResultBlock<bool> result) {
  // The shared user's sign is passed, but the API sends an empty one in its place.
  ExchangeCenterAPI::sharedAPI().queryIosPointsWall(
      kAppId, UserInfoItem::sharedUser().sign(),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                   bool ok) {
        if (!result) return;
        if (!passed(json, ok)) return result(false, msg, ResultStatus::Failed);
        // "data" is read without decryption; a non-object reads as an empty map, so the answer is
        // false with status Ok.
        const QVariantMap data = json->value("data").toMap();
        // Only an exact "ON" turns the wall on; any other value, or no value, gives false.
        result(data.value("iospointswall").toString() == QLatin1String("ON"), msg,
               ResultStatus::Ok);
      });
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
  // The model takes pages first, and it goes to the API in the order the API expects.
  ExchangeCenterAPI::sharedAPI().queryExPrizeNew(
      user.accountId(), kAppId, pages, prizename, extype, user.sign(),
      prizePageReply(ExchangeCenterAPI::endpoints().exPrizeNew, {"prizeid", "imgpath"},
                     std::move(result)));
}

void ExchangeCenterModel::queryPrizeList(const QString& pages, const QString& type,
                                         const QString& prizename, const QString& chooseType,
                                         PrizePageBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // The API takes pages last, so the arguments are reordered here to match.
  ExchangeCenterAPI::sharedAPI().queryPrizeList(
      user.accountId(), kAppId, type, prizename, chooseType, pages, user.sign(),
      prizePageReply(ExchangeCenterAPI::endpoints().prizeList, {"prizeid", "imgpath", "exchangeid"},
                     std::move(result)));
}
