#pragma once

#include <QString>
#include <QVariantMap>

#include "api/PrizeRecords.h"

// What the prize screens hand to the purchase screens they open (purchase,
// unpaid-order payment, offer purchase). Those screens implement the setters
// they take; the rest stay no-ops. Screens of other areas open through their
// typed routes (core/ui/Routes.h).
class PrizeScreenInputs {
 public:
  virtual ~PrizeScreenInputs() = default;
  virtual void setPrizeInfo(const PrizeDetailItem&) {}
  virtual void setPrizeID(const QString&) {}
  virtual void setPayID(const QString&) {}
  // 0 ad prize with coins, 1 ad prize with money, 2 official with coins,
  // 3 official with money.
  virtual void setPaytype(int) {}
  virtual void setUserDealInfo(const AccountItem&) {}
};
