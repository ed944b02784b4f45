/*
 * Turns the signed-in user's deal requests into typed results. Each method reads accountId and
 * sign from the shared user at call time, adds kAppId, and wraps the caller's block in an adapter
 * that checks and converts the reply. statusZero handles the seller list and the prize detail,
 * decrypting with the endpoint's desKey; purchased handles coin purchases; tradeOrderReply handles
 * money orders; and an inline adapter handles red envelopes. Each adapter is built before its
 * request goes out and runs when DealAPI hands back the HTTP result.
 */
#include "api/DealModel.h"

#include "api/DealAPI.h"
#include "api/HomeModelSupport.h"
#include "api/TradeOrderReply.h"
#include "core/model/UserInfoItem.h"

using namespace HomeModelSupport;

const QString DealModel::kPurchaseSuccessText = QStringLiteral("奖品已经转到您的奖池内，请查收！");

namespace {

// The user is read on each call, so a request carries the ids of whoever is signed in when it is
// made.
UserInfoItem& user() {
  return UserInfoItem::sharedUser();
}

// Status "0": `deliver` picks the data from the reply; the message is the
// reply's or the fixed one.
template <class T>
APIResultBlock statusZero(TypedResultBlock<T> block, std::function<T(const QVariantMap&)> deliver,
                          std::optional<QString> fixedMessage = std::nullopt) {
  // [=] copies block, deliver and fixedMessage into the adapter, so nothing refers back to this
  // call's arguments once it returns.
  return [=](const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
    // handle receives the raw result, the StatusZero check, the block and a callback; the callback
    // converts the reply with deliver and finishes with success set to true.
    handle(json, msg, ok, ReplyCheck::StatusZero, block, [&](const QVariantMap& reply) {
      finish(block, deliver(reply), fixedMessage.value_or(msg), true);
    });
  };
}

// Status "0" with nothing to hand over: the fixed message. A purchase that
// went out without an answer stays Unanswered: the coins may be gone.
APIResultBlock purchased(MsgResultBlock block) {
  return [block = std::move(block)](const std::optional<QVariantMap>& json, const QString& msg,
                                    ResultStatus sent) {
    // With an empty block the reply is dropped unread.
    if (!block) return;
    // Before any reply check, a send status that tests false is handed to the block unchanged,
    // together with the server's msg.
    if (!sent) return block(msg, sent);
    if (!json || !ApiReply::passes(ReplyCheck::StatusZero, *json))
      return block(msg, ResultStatus::Failed);
    // The server's message is replaced, so every passing purchase shows the same text.
    block(DealModel::kPurchaseSuccessText, ResultStatus::Ok);
  };
}

}  // namespace

DealModel& DealModel::sharedModel() {
  static DealModel model;
  return model;
}

void DealModel::queryAccountPrizeListWithExchangeid(const QString& exchangeid,
                                                    SellerListBlock block) {
  // The key is read once here and copied into deliver, so decryption uses this endpoint's key.
  const QString desKey = DealAPI::kQueryAccountPrizeList.keys().desKey;
  DealAPI::sharedAPI().queryAccountPrizeListWithAccountId(
      user().accountId(), exchangeid, kAppId, user().sign(),
      statusZero<QList<AccountItem>>(std::move(block), [desKey](const QVariantMap& reply) {
        // Each record gets its three ids decrypted; other fields are read as sent.
        return decryptedRecords<AccountItem>(reply.value("data"),
                                             {"prizeid", "exchangeid", "accountId"}, desKey);
      }));
}

void DealModel::buyExchangePrizeWithAdvid(const QString& advid, const QString& prizeid,
                                          const QString& buycount, MsgResultBlock block) {
  DealAPI::sharedAPI().buyExchangePrizeWithAccountId(user().accountId(), advid, prizeid, buycount,
                                                     kAppId, user().sign(),
                                                     purchased(std::move(block)));
}

void DealModel::queryLocalPrizeDetailWithPrizeid(const QString& prizeid,
                                                 TypedResultBlock<PrizeDetailItem> block) {
  // Same pattern as the seller list, but with the detail endpoint's key.
  const QString desKey = DealAPI::kQueryLocalPrizeDetail.keys().desKey;
  DealAPI::sharedAPI().queryLocalPrizeDetailWithAccountId(
      user().accountId(), prizeid, kAppId, user().sign(),
      statusZero<PrizeDetailItem>(std::move(block), [desKey](const QVariantMap& reply) {
        // Only "imgpath" and "prizeid" are decrypted; if the result is not a map, toMap gives an
        // empty one and the record is built from nothing.
        return PrizeDetailItem::initWithDataDic(
            ApiReply::decryptFields(reply.value("data"), {"imgpath", "prizeid"}, desKey).toMap());
      }));
}

void DealModel::buyPrizeWithPrizeid(const QString& prizeid, const QString& exchangeid,
                                    const QString& buytype, const QString& dealpoints,
                                    MsgResultBlock block) {
  DealAPI::sharedAPI().buyPrizeWithAccountId(user().accountId(), prizeid, exchangeid, buytype,
                                             dealpoints, kAppId, user().sign(),
                                             purchased(std::move(block)));
}

void DealModel::createShopPrizeOrderWithPrizeid(const QString& prizeid, const QString& buycount,
                                                const QString& isreduce, const QString& buytype,
                                                TypedResultBlock<TradeOrderItem> block) {
  // tradeOrderReply does the status check and converts the order.
  DealAPI::sharedAPI().createShopPrizeOrderWithAccountId(user().accountId(), prizeid, buycount,
                                                         isreduce, buytype, kAppId, user().sign(),
                                                         tradeOrderReply(std::move(block)));
}

void DealModel::toGetRedEnvelopeWithAdvid(const QString& advid,
                                          TypedResultBlock<RedEnvelope> block) {
  DealAPI::sharedAPI().toGetRedEnvelopeWithAccountId(
      user().accountId(), advid, kAppId, user().sign(),
      [block = std::move(block)](const std::optional<QVariantMap>& json, const QString& msg,
                                 bool ok) {
        // On a transport failure or a missing body, the block gets a default envelope, the
        // server's msg and failure.
        if (!ok || !json) return finish(block, RedEnvelope(), msg, false);
        RedEnvelope envelope;
        // An empty object counts as not answered even though the request itself succeeded.
        envelope.answered = !json->isEmpty();
        const QVariant data = json->value(QStringLiteral("data"));
        // Anything but an object in "data" is read as an empty map, which leaves kind at its
        // default.
        const QVariantMap map =
            data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
        if (map.contains(QStringLiteral("hongbaotype")))
          envelope.kind = map.value(QStringLiteral("hongbaotype")).toInt();
        // The envelope reaches the block even when the status check fails; only the success flag
        // follows the check. For example, a reply failing StatusZero whose data holds hongbaotype
        // 2 gives answered true, kind 2 and success false.
        finish(block, envelope, msg, ApiReply::passes(ReplyCheck::StatusZero, *json));
      });
}
