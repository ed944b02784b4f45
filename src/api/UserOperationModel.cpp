/*
 * Runs the wallet screens' paged lists and the coin charge flow. Coin detail pages live in the
 * CoinDetailModel singleton, and RMB detail pages in FLLocalCache under a caller-chosen key. Each
 * call requests the page after the current one and refuses with a "no more" text once the current
 * page reaches the total. Replies are merged into whichever model instance is current when they
 * arrive. The charge list and order calls build requests directly with ApiRequest.
 */
#include "api/UserOperationModel.h"

#include "api/TradeOrderReply.h"
#include "api/UserOperationAPI.h"
#include "api/WalletValues.h"
#include "core/model/FLLocalCache.h"
#include "core/model/UserInfoItem.h"

namespace {
// Endpoints used only by this model; coin detail and charge order come from UserOperationAPI.
const ApiEndpoint kChargeList{"wallet", "wlp/mousercenter_618", "rechangePointsList.do"};
const ApiEndpoint kBonusByMonth{"wallet", "wlp/moabout_618", "bonusByMonth.do"};
}  // namespace

const QString UserOperationModel::kNoMoreCoinText = QStringLiteral("没有更多了!");
const QString UserOperationModel::kNoMoreMoneyText = QStringLiteral("没有更多数据了!");

UserOperationModel& UserOperationModel::sharedModel() {
  static UserOperationModel model;
  return model;
}

const ApiEndpoint& UserOperationModel::chargeListEndpoint() {
  return kChargeList;
}

const ApiEndpoint& UserOperationModel::rmbDetailEndpoint() {
  return kBonusByMonth;
}

void UserOperationModel::getCoinDetail(bool reset, CoinDetailBlock result) {
  CoinDetailModel& model = CoinDetailModel::shareModel();
  // A reset, or a model never filled, starts again from page zero, so the next request asks for
  // page 1.
  if (reset || !model.isInit()) model.clean();
  // Only a filled model can be exhausted. For example, with currentPage 3 and totalPage 3 the
  // block gets kNoMoreCoinText and no request is sent.
  if (model.isInit() && model.currentPage() >= model.totalPage()) {
    if (result) result(model, kNoMoreCoinText, ResultStatus::Failed);
    return;
  }
  const UserInfoItem& user = UserInfoItem::sharedUser();
  UserOperationAPI::shareAPI().getCoinDetail(
      QString::number(model.currentPage() + 1), user.accountId(), user.sign(), kAppId,
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                   bool ok) {
        CoinDetailModel& current = CoinDetailModel::shareModel();
        // The shared model is filled only on success, but the block receives it either way.
        if (ok && json) current.initWithDic(*json);
        if (result) result(current, msg, ok && json ? ResultStatus::Ok : ResultStatus::Failed);
      });
}

void UserOperationModel::getCoinChargeList(ChargeListBlock result) {
  // Only "appid" is encrypted. No account id is sent and no user sign is used.
  ApiRequest::sendForData(
      kChargeList, QVariantMap{{"appid", kAppId}}, QVariantMap{}, QString(""),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg) {
        if (!result) return;
        if (!json) return result(std::nullopt, msg, ResultStatus::Failed);
        const QVariantMap data = json->value("data").toMap();
        // The charge options come from data's "pointArr", and the message slot carries data's
        // "prizerate" as text rather than the server message.
        result(recordsFromArray<CoinChargeItem>(data.value("pointArr").toList()),
               WalletValues::text(data.value("prizerate")), ResultStatus::Ok);
      });
}

void UserOperationModel::createCoinChargeOrider(qint64 coinCount, const QString& chargeType,
                                                TypedResultBlock<TradeOrderItem> result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // The same endpoint as UserOperationAPI::chargeCoin, with "isreduce" added as a plain field;
  // tradeOrderReply turns the reply into a TradeOrderItem.
  ApiRequest::send(UserOperationAPI::chargeOrderEndpoint(),
                   QVariantMap{{"appid", kAppId},
                               {"points", QString::number(coinCount)},
                               {"accountId", user.accountId()}},
                   QVariantMap{{"isreduce", chargeType}}, user.sign(),
                   tradeOrderReply(std::move(result)));
}

void UserOperationModel::getUserRmbDetail(bool reset, const QString& cacheKey,
                                          RmbDetailBlock result) {
  // Returns the cached model for cacheKey, creating one if none exists, so different keys page
  // independently.
  auto model = FLLocalCache::autoCreateGetDataWithKey<UserRmbDetailModel>(cacheKey);
  if (reset) model->clean();
  // No isInit() guard here, unlike coin detail: the comparison runs on a fresh or reset model too,
  // and a refusal sends nothing.
  if (model->currpage() >= model->totalpages()) {
    if (result) result(model, kNoMoreMoneyText, ResultStatus::Failed);
    return;
  }
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ApiRequest::sendForData(
      kBonusByMonth, QVariantMap{{"accountId", user.accountId()}, {"appid", kAppId}},
      QVariantMap{{"currpage", QString::number(model->currpage() + 1)}}, user.sign(),
      [cacheKey, result = std::move(result)](const std::optional<QVariantMap>& json,
                                             const QString& msg) {
        // The cache may have been cleared meanwhile: fill what it holds now.
        auto current = FLLocalCache::autoCreateGetDataWithKey<UserRmbDetailModel>(cacheKey);
        if (json) current->initWithDic(*json);
        // The status comes from whether data arrived; the block receives the current cache model
        // even on failure.
        if (result) result(current, msg, ResultStatus(json.has_value()));
      });
}
