#pragma once

#include <QString>
#include <functional>

#include "core/net/ApiEndpoint.h"

// A merchant's application to join, and giving a prize to a phone number.
class OthersModel {
 public:
  static OthersModel& shareModel();

  // The four values are required (the settle-in screen checks them).
  void shopIn(const QString& sellerName, const QString& sellerType,
              const QString& sellerContactPerson, const QString& sellerContactWay,
              MsgResultBlock result);

  // The block gets the message and Ok only when the server accepted the gift
  // ("status" reads as 0); a refusal is Failed.
  void givingPrizes(const QString& exchangeId, const QString& phone, MsgResultBlock result);

 private:
  OthersModel() = default;
};
