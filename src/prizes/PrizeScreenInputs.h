#pragma once

#include <QString>
#include <QVariantMap>

#include "api/PrizeRecords.h"

// What the prize detail screen hands to the screens it opens in other areas
// (purchase, unpaid-order payment, offer purchase, phone binding). Those
// screens implement the setters they take; the rest stay no-ops. Giving goes
// through the typed route Routes::giveToFriend (core/ui/Routes.h).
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
  // The phone-binding screen: where it was opened from.
  virtual void setComeFromType(int) {}
};
