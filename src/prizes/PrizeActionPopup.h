#pragma once

#include <QList>
#include <QVariant>
#include <functional>

#include "api/PrizeRecords.h"

class QString;
class View;

// The pop-ups of other areas that the prize detail screen opens by nib name
// (pay-type choice, sell price, other users' offers, bank transfer form). A
// nib view that implements this takes the prize and reports the user's answer
// through `result`: the pay choice (1 money, 2 coins) as an integer, the asking
// price as text, the picked offer as its dictionary, the bank form as
// {"userAccountName", "userAccount", "bankName", "bankDetail"}.
class PrizeActionPopup {
 public:
  virtual ~PrizeActionPopup() = default;
  // The pop-up of that nib name, or nullptr after reporting it missing.
  static PrizeActionPopup* load(const QString& nibName);
  virtual void setPrizeInfo(const PrizeDetailItem&) {}
  virtual void setOffers(const QList<AccountItem>&) {}
  // Shows the pop-up; `host` is the detail screen's view (the bank form is
  // added there, the others go to the front window).
  virtual void present(View* host) = 0;
  std::function<void(const QVariant& answer)> result;
};
