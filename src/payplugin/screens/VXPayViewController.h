#pragma once

#include <optional>

#include "payplugin/gateway/CSModelMyBankCard.h"
#include "payplugin/screens/VXBaseViewController.h"

class Button;
class Label;
class ScrollView;
class VXOrderSummary;

// The bound-card cashier: the order summary and the member's last bound
// card; next opens the card's verification, "other card" the card-number
// check, back asks whether to leave the payment.
class VXPayViewController : public VXBaseViewController {
  Q_OBJECT
 public:
  static const QString kTitle;  // "收银台-维克付"

  VXPayViewController();
  ~VXPayViewController() override;

  // Makes the card the selected one and shows its bank, kind and last digits.
  void updateBankCard(const CSModelMyBankCard& card);
  void otherBankCard();
  void onNextAction();
  void leftButtonPress() override;

  // "%@  储蓄卡" for "DEBIT_CARD", "%@  信用卡" for any other kind.
  static QString bankCardText(const CSModelMyBankCard& card);
  // "**" and the last 4 characters of the card number.
  static QString bankNoText(const QString& number);

  VXOrderSummary* summary() const { return m_summary; }
  Label* lbBankCard() const { return m_lbBankCard; }
  Label* lbbankNo() const { return m_lbbankNo; }
  Button* btBankCard() const { return m_btBankCard; }
  Button* nextBtn() const { return m_nextBtn; }
  Label* lbVersion() const { return m_lbVersion; }

 protected:
  void viewDidLoad() override;

 private:
  std::optional<CSModelMyBankCard> m_selectBankCard;
  ScrollView* m_scrollView = nullptr;
  VXOrderSummary* m_summary = nullptr;
  Label* m_lbBankCard = nullptr;
  Label* m_lbbankNo = nullptr;
  Button* m_btBankCard = nullptr;
  Button* m_nextBtn = nullptr;
  Label* m_lbVersion = nullptr;
};
