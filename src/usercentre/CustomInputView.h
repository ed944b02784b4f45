#pragma once

#include <QString>

#include "platform/ui/View.h"

class Button;
class ImageView;
class Label;
class TextField;

// The free-amount pop-up of the coin recharge: the amount in recharge units
// (10,000 coins each, below 10,000 units), its price at the screen's coin
// rate, the balance switch and the pay button (balance rule of
// WalletAmounts::applyBalance, with the user's balance read afresh). A tap
// outside the box closes it, or only ends the editing while the amount is
// being edited. The front window owns it.
//
// The desktop has no on-screen keyboard, so the box never moves for one.
class CustomInputView : public View {
  Q_OBJECT
 public:
  CustomInputView();

  // Coins per yuan; 0 until the screen knows the rate.
  void setPrizerateCoin(qint64 rate);
  qint64 prizerateCoin() const { return m_rate; }
  // The typed units and their price in cents.
  qint64 getPurchaseCount() const { return m_units; }
  qint64 getPurchasePriceCents() const { return m_priceCents; }
  qint64 needPayCents() const { return m_needPay; }
  QString purchaseType() const { return m_chargeType ? QStringLiteral("1") : QStringLiteral("0"); }
  bool chargeType() const { return m_chargeType; }

  void enableBalance();
  void show();
  void dismiss();
  void tapAction(const QPointF& point);

  View* contentView() const { return m_content; }
  TextField* inputField() const { return m_input; }
  Button* pruchase() const { return m_pruchase; }
  ImageView* imageView() const { return m_frameImage; }
  Label* needPayMoney() const { return m_needPayLabel; }
  Label* balanceLabel() const { return m_balanceLabel; }
  Button* enableBalanceButton() const { return m_enableBalance; }

 private:
  void inputChanged();
  void recompute();

  View* m_content;
  ImageView* m_frameImage;
  TextField* m_input;
  Label* m_needPayLabel;
  Label* m_balanceLabel;
  Button* m_enableBalance;
  Button* m_pruchase;
  QString m_acceptedText;
  qint64 m_units = 0;
  qint64 m_rate = 0;
  qint64 m_priceCents = 0;
  qint64 m_needPay = 0;
  bool m_chargeType = false;
};
