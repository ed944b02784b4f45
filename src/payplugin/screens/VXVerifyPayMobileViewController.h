#pragma once

#include <QVariantMap>

#include "payplugin/screens/VXVerifyViewController.h"

class Button;
class Label;
class ScrollView;
class TextField;

// The new card's verification: the SMS code goes to the reserved mobile
// number on arrival (with the resend countdown); the user types the code and,
// with the set-password option on (the default), a new pay password twice;
// next pays with "mobilePay" (binding the card when the option is on) and the
// trade-status polling ends the payment. The card's details come from the
// card details form; they and the fields are wiped when the screen is removed
// or the plugin's window closes (a screen only covered keeps them).
class VXVerifyPayMobileViewController : public VXVerifyViewController {
  Q_OBJECT
 public:
  static constexpr double kSetPwdHeight = 153;
  static constexpr double kToggleSeconds = 0.3;
  static constexpr int kMinPwdLength = 6;

  VXVerifyPayMobileViewController();
  ~VXVerifyPayMobileViewController() override;

  // The card's details, set before the push.
  void setSendMobile(const QString& v) { m_sendMobile = v; }
  void setBankAccountNo(const QString& v) { m_bankAccountNo = v; }
  void setBankAccountName(const QString& v) { m_bankAccountName = v; }
  void setCertNo(const QString& v) { m_certNo = v; }
  void setCardType(const QString& v) { m_cardType = v; }
  void setBankCode(const QString& v) { m_bankCode = v; }
  void setValidityDate(const QString& v) { m_validityDate = v; }
  void setCvv(const QString& v) { m_cvv = v; }
  // The same from a map keyed by those names ("sendMobile", "bankAccountNo",
  // "bankAccountName", "certNo", "cardType", "bankCode", "validityDate",
  // "cvv"), so that a screen can fill this one through the storyboard
  // without its header: QMetaObject::invokeMethod(screen, "setInputs", ...).
  Q_INVOKABLE void setInputs(const QVariantMap& inputs);

  QString sendMobile() const { return m_sendMobile; }
  QString cardType() const { return m_cardType; }

  void onSendVerifyCode();
  void onSetPwdAction();
  void setShowSetPwd();
  void onNextAction();

  // The first failing check's message, or an empty text (with its side
  // effects: the field that takes the keyboard, emptied mismatches).
  QString checkInput();
  bool isSetPwdOn() const { return m_setPwdOn; }

  ScrollView* scrollView() const { return m_scrollView; }
  View* viewSetPwd() const { return m_viewSetPwd; }
  View* viewDown() const { return m_viewDown; }
  TextField* fieldVerify() const { return m_fieldVerify; }
  TextField* fieldSetPwed() const { return m_fieldSetPwed; }
  TextField* fieldConfigPwed() const { return m_fieldConfigPwed; }
  Button* imgSel() const { return m_imgSel; }

 protected:
  void viewDidLoad() override;
  QList<TextField*> cardFields() const override;
  void wipeDetails() override;
  QString codeMobile() const override;

 private:
  QString m_sendMobile;
  QString m_bankAccountNo;
  QString m_bankAccountName;
  QString m_certNo;
  QString m_cardType;
  QString m_bankCode;
  QString m_validityDate;
  QString m_cvv;

  bool m_setPwdOn = false;
  ScrollView* m_scrollView = nullptr;
  View* m_viewVerify = nullptr;
  View* m_viewSetPwd = nullptr;
  View* m_viewDown = nullptr;
  TextField* m_fieldVerify = nullptr;
  TextField* m_fieldSetPwed = nullptr;
  TextField* m_fieldConfigPwed = nullptr;
  Button* m_imgSel = nullptr;
  Label* m_lbVersion = nullptr;
};
