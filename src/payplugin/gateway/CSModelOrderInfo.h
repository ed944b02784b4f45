#pragma once

#include <QString>

// The trade as the gateway's trade query reports it.
struct CSModelOrderInfo {
  QString tradeNo;
  QString sellerName;
  QString tradeName;
  QString tradeAmount;
  QString swapAmount;
  QString swapCurrency;
  QString rate;
  QString outOrderNo;
  QString tradeStatus;
};
