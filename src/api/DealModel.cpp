#include "api/DealModel.h"

#include "api/DealAPI.h"
#include "api/HomeModelSupport.h"
#include "core/model/UserInfoItem.h"

using namespace HomeModelSupport;

const QString DealModel::kPurchaseSuccessText = QStringLiteral("奖品已经转到您的奖池内，请查收！");

namespace {

UserInfoItem& user() {
  return UserInfoItem::sharedUser();
}

// Status "0": `deliver` picks the data and the message from the reply.
APIResultBlock statusZero(ModelResultBlock block,
                          std::function<QVariant(const QVariantMap&)> deliver,
                          std::optional<QString> fixedMessage = std::nullopt) {
  return [=](const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
    handle(json, msg, ok, ReplyCheck::StatusZero, block, [&](const QVariantMap& reply) {
      finish(block, deliver(reply), fixedMessage.value_or(msg), true);
    });
  };
}

QVariant wholeReply(const QVariantMap& reply) {
  return reply;
}

QVariant dataValue(const QVariantMap& reply) {
  return reply.value("data");
}

}  // namespace

DealModel& DealModel::sharedModel() {
  static DealModel model;
  return model;
}

void DealModel::queryAccountPrizeListWithExchangeid(const QString& exchangeid,
                                                    ModelResultBlock block) {
  const QString desKey = DealAPI::kQueryAccountPrizeList.keys().desKey;
  DealAPI::sharedAPI().queryAccountPrizeListWithAccountId(
      user().accountId(), exchangeid, kAppId, user().sign(),
      statusZero(std::move(block), [desKey](const QVariantMap& reply) -> QVariant {
        return QVariantMap{{"data", decryptedList(reply.value("data"),
                                                  {"prizeid", "exchangeid", "accountId"}, desKey)}};
      }));
}

void DealModel::buyExchangePrizeWithAdvid(const QString& advid, const QString& prizeid,
                                          const QString& buycount, ModelResultBlock block) {
  DealAPI::sharedAPI().buyExchangePrizeWithAccountId(
      user().accountId(), advid, prizeid, buycount, kAppId, user().sign(),
      statusZero(std::move(block), dataValue, kPurchaseSuccessText));
}

void DealModel::queryLocalPrizeDetailWithPrizeid(const QString& prizeid, ModelResultBlock block) {
  const QString desKey = DealAPI::kQueryLocalPrizeDetail.keys().desKey;
  DealAPI::sharedAPI().queryLocalPrizeDetailWithAccountId(
      user().accountId(), prizeid, kAppId, user().sign(),
      statusZero(std::move(block), [desKey](const QVariantMap& reply) {
        return ApiReply::decryptFields(reply.value("data"), {"imgpath", "prizeid"}, desKey);
      }));
}

void DealModel::buyPrizeWithPrizeid(const QString& prizeid, const QString& exchangeid,
                                    const QString& buytype, const QString& dealpoints,
                                    ModelResultBlock block) {
  DealAPI::sharedAPI().buyPrizeWithAccountId(
      user().accountId(), prizeid, exchangeid, buytype, dealpoints, kAppId, user().sign(),
      statusZero(std::move(block), wholeReply, kPurchaseSuccessText));
}

void DealModel::createShopPrizeOrderWithPrizeid(const QString& prizeid, const QString& buycount,
                                                const QString& isreduce, const QString& buytype,
                                                ModelResultBlock block) {
  DealAPI::sharedAPI().createShopPrizeOrderWithAccountId(user().accountId(), prizeid, buycount,
                                                         isreduce, buytype, kAppId, user().sign(),
                                                         statusZero(std::move(block), dataValue));
}

void DealModel::toGetRedEnvelopeWithAdvid(const QString& advid, ModelResultBlock block) {
  DealAPI::sharedAPI().toGetRedEnvelopeWithAccountId(
      user().accountId(), advid, kAppId, user().sign(),
      [block = std::move(block)](const std::optional<QVariantMap>& json, const QString& msg,
                                 bool ok) {
        if (!ok || !json) return finish(block, QVariant(), msg, false);
        finish(block, *json, msg, ApiReply::passes(ReplyCheck::StatusZero, *json));
      });
}
