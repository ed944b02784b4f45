#pragma once

#include <QString>

#include "core/net/ApiEndpoint.h"

// The wallet endpoints that are built by hand: the coin detail by month and
// a recharge order without the balance choice.
class UserOperationAPI {
 public:
  static UserOperationAPI& shareAPI();

  // "wlp/moabout_618/pointDateilByMonth.do": "accountId" and "appid"
  // encrypted, the page plain as "currpage". The block gets the reply only
  // when its "status" is "0"; otherwise nothing, the message and false.
  void getCoinDetail(const QString& page, const QString& accountID, const QString& sign,
                     const QString& appid, APIResultBlock result);

  // "wlp/mousercenter_618/createRechangePointsOrder.do" with "appid",
  // "accountId" and "points" encrypted; answered like getCoinDetail().
  void chargeCoin(const QString& appid, const QString& userID, const QString& coinCount,
                  const QString& sign, APIResultBlock result);

  static const ApiEndpoint& coinDetailEndpoint();
  static const ApiEndpoint& chargeOrderEndpoint();

 private:
  UserOperationAPI() = default;
};
