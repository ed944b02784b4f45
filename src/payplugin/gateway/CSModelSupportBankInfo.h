#pragma once

#include <QString>

// A bank the gateway supports.
struct CSModelSupportBankInfo {
  QString bankName;
  QString bankCode;
  QString cardType;
  QString singleLimit;
  QString dailyLimit;
  QString smallIcon;
};
