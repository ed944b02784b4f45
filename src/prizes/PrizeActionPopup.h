#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "api/PrizeRecords.h"

class View;

// The bank account a transfer claim is paid to, as the user typed it.
struct BankTransferForm {
  QString userAccountName;
  QString userAccount;
  QString bankName;
  QString bankDetail;
};

// The pop-ups of other areas that the prize detail screen opens by nib name
// (pay-type choice, sell price, other users' offers, bank transfer form). A
// nib view that implements this takes the prize and reports the user's answer
// through the callback of its kind; the others stay unused.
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

  // The pay choice: 1 money, 2 coins.
  std::function<void(int choice)> payChosen;
  // The asking price, as typed.
  std::function<void(const QString& price)> priceSet;
  // The other user's offer picked.
  std::function<void(const AccountItem& offer)> offerPicked;
  // The filled-in bank form.
  std::function<void(const BankTransferForm& form)> bankFormSent;
};
