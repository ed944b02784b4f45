#pragma once

#include <QString>
#include <functional>

#include "platform/ui/View.h"

class Button;
class Label;

// The payment confirmation of a recharge option: the amount left to pay, the
// balance switch with what the balance takes off, and the pay button (the
// balance rule of WalletAmounts::applyBalance). A tap outside the box closes
// it without paying. The front window owns it.
class ChargeAlertView : public View {
  Q_OBJECT
 public:
  // The balance flag ("1" applied, "0" not) and what is left to pay, in cents.
  using ResultBlock = std::function<void(const QString& type, qint64 factPayCents)>;

  // Shows the pop-up for a price and a balance (both in cents).
  static ChargeAlertView* showWithChargeData(qint64 needPayCents, qint64 curMoneyCents,
                                             ResultBlock result);

  ChargeAlertView();
  void setChargeData(qint64 needPayCents, qint64 curMoneyCents, ResultBlock result);
  void enableBalance();
  void toChargePressed();

  bool chargeType() const { return m_chargeType; }
  qint64 factPayCents() const { return m_factPay; }
  View* contentView() const { return m_content; }
  Label* needPayMoney() const { return m_needPayLabel; }
  Label* balanceLabel() const { return m_balanceLabel; }
  Button* enableBalanceButton() const { return m_enableBalance; }
  Button* toCharge() const { return m_toCharge; }

 private:
  void setViewEnableBalance(bool on);

  View* m_content;
  Label* m_needPayLabel;
  Label* m_balanceLabel;
  Button* m_enableBalance;
  Button* m_toCharge;
  qint64 m_needPay = 0;
  qint64 m_curMoney = 0;
  qint64 m_factPay = 0;
  bool m_chargeType = false;
  ResultBlock m_result;
};
