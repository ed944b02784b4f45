#pragma once

#include <QString>

#include "core/net/ApiEndpoint.h"

// A merchant's application to join ("wlp/moprize_618/shopIn.do", encoded)
// and giving one of the user's prizes to a phone number
// ("wlp/alipay/give.do", a plain form of the Alipay module).
class OthersAPI {
 public:
  static OthersAPI& shareAPI();

  // "appid" encrypted under the endpoint's key with a token over the empty
  // sign; the four seller values plain. The block gets (reply, msg, true)
  // when "status" is "0", otherwise (nothing, msg, false).
  void shopIn(const QString& appid, const QString& sellerName, const QString& sellerType,
              const QString& sellerContactPerson, const QString& sellerContactWay,
              APIResultBlock result);

  // Every value plain, no token; `sign` is not sent. The block gets the HTTP
  // layer's result unchanged.
  void givingPrizes(const QString& accountId, const QString& appid, const QString& sign,
                    const QString& exchangeId, const QString& phone, const QString& appversion,
                    const QString& systemversion, const QString& type, const QString& screenwidth,
                    const QString& screenhight, APIResultBlock result);

  static const ApiEndpoint& shopInEndpoint();
  static const ApiEndpoint& giveEndpoint();

 private:
  OthersAPI() = default;
};
