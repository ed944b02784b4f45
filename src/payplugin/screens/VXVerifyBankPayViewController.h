#pragma once

#include "payplugin/gateway/CSModelMyBankCard.h"
#include "payplugin/screens/VXVerifyViewController.h"

class Button;
class Label;
class ScrollView;
class TextField;

// The bound card's verification: the SMS code goes to the card's reserved
// mobile number on arrival (with the resend countdown); the user types the
// pay password, the code and, for a credit card, the validity date and the
// CVN2; next pays with "mobileBindPay" and the trade-status polling ends the
// payment. Card data lives only in the fields and the card record, and is
// wiped when the screen is removed or the plugin's window closes.
class VXVerifyBankPayViewController : public VXVerifyViewController {
  Q_OBJECT
 public:
  static constexpr double kCreditBlockHeight = 82;

  VXVerifyBankPayViewController();
  ~VXVerifyBankPayViewController() override;

  // The card to pay with; set before the push.
  void setMyBankCard(const CSModelMyBankCard& card) { m_myBankCard = card; }
  const CSModelMyBankCard& myBankCard() const { return m_myBankCard; }

  void onSendVerifyCode();
  void onForgetPwd();
  void onNextAction();

  // "0826" -> "2608": the two halves swapped; any other length unchanged.
  static QString swapValidity(const QString& typed);
  // The first failing check's message, or an empty text.
  QString checkInput() const;
  bool isDebit() const;

  ScrollView* scrollView() const { return m_scrollView; }
  View* viewUp() const { return m_viewUp; }
  View* viewDown() const { return m_viewDown; }
  TextField* fieldPayPwd() const { return m_fieldPayPwd; }
  TextField* fieldVerify() const { return m_fieldVerify; }
  TextField* fieldValidDate() const { return m_fieldValidDate; }
  TextField* fieldCVV() const { return m_fieldCVV; }
  Button* forgetBtn() const { return m_forgetBtn; }

 protected:
  void viewDidLoad() override;
  QList<TextField*> cardFields() const override;
  void wipeDetails() override;
  QString codeMobile() const override;

 private:
  CSModelMyBankCard m_myBankCard;
  ScrollView* m_scrollView = nullptr;
  View* m_viewUp = nullptr;
  View* m_viewDown = nullptr;
  View* m_viewVerify = nullptr;
  TextField* m_fieldPayPwd = nullptr;
  TextField* m_fieldVerify = nullptr;
  TextField* m_fieldValidDate = nullptr;
  TextField* m_fieldCVV = nullptr;
  Button* m_forgetBtn = nullptr;
};
