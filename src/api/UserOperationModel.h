#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "api/CoinDetailModel.h"
#include "api/PaymentRecords.h"
#include "api/UserRmbDetailModel.h"
#include "core/net/ApiEndpoint.h"

// The wallet's requests: the coin detail and the money detail by month (paged
// into their containers), the coin recharge options and the recharge order.
// Each block runs once on the main thread; one answered without a request
// runs before the method returns. An empty block is never called.
class UserOperationModel {
 public:
  // When every page is loaded the block gets the container, kNoMoreCoinText
  // (or kNoMoreMoneyText) and Failed, without a request.
  using CoinDetailBlock =
      std::function<void(CoinDetailModel& model, const QString& msg, ResultStatus status)>;
  using RmbDetailBlock = std::function<void(const std::shared_ptr<UserRmbDetailModel>& model,
                                            const QString& msg, ResultStatus status)>;
  // The options (nothing on failure), the coin rate on success or the message
  // on failure, and how the request ended.
  using ChargeListBlock = std::function<void(const std::optional<QList<CoinChargeItem>>& items,
                                             const QString& rateOrMsg, ResultStatus status)>;

  static const QString kNoMoreCoinText;   // "没有更多了!"
  static const QString kNoMoreMoneyText;  // "没有更多数据了!"

  static UserOperationModel& sharedModel();

  // The next page of the coin detail into CoinDetailModel::shareModel();
  // reset starts again at page 0.
  void getCoinDetail(bool reset, CoinDetailBlock result);
  void getCoinChargeList(ChargeListBlock result);
  // The order of the reply's "data" on success (its trade is "0" when the
  // balance paid the whole order); an empty one on failure, Unanswered when
  // the request went out and no answer came back.
  void createCoinChargeOrider(qint64 coinCount, const QString& chargeType,
                              TypedResultBlock<TradeOrderItem> result);
  // The next page of the money detail kept in FLLocalCache under cacheKey.
  void getUserRmbDetail(bool reset, const QString& cacheKey, RmbDetailBlock result);

  static const ApiEndpoint& chargeListEndpoint();
  static const ApiEndpoint& rmbDetailEndpoint();

 private:
  UserOperationModel() = default;
};
