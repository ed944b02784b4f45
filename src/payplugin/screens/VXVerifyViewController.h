#pragma once

#include <QList>

#include "payplugin/gateway/VXTaskError.h"
#include "payplugin/screens/VXBaseViewController.h"

class Button;
class Label;
class TextField;
class VXResendCountdown;
class VXTradeStatusPoller;

// The base of the two verification screens (bound card and new card): the SMS
// code sent to the reserved mobile number with its 60 s resend countdown, the
// payment reply and the trade-status polling that ends the payment, and the
// card data wiped when the screen is removed or the plugin's window closes (a
// screen only covered keeps it).
class VXVerifyViewController : public VXBaseViewController {
  Q_OBJECT
 public:
  ~VXVerifyViewController() override;

  void beginTime();
  void checkTradeStatus();
  // Closes the keyboard of every card field.
  void onRemoveKey();

  Button* codeBtn() const { return m_codeBtn; }
  Button* nextBtn() const { return m_nextBtn; }
  Label* lbSendTip() const { return m_lbSendTip; }
  VXResendCountdown* countdown() const { return m_countdown; }
  VXTradeStatusPoller* poller() const { return m_poller; }

 protected:
  void viewDidDisappear(bool animated) override;

  // The fields that hold card data.
  virtual QList<TextField*> cardFields() const = 0;
  // Overwrites and empties the card's details held beside the fields.
  virtual void wipeDetails() = 0;
  // The mobile number the code goes to.
  virtual QString codeMobile() const = 0;

  // Sets the tip, starts the countdown and asks for the code: the last step of
  // viewDidLoad, once m_codeBtn, m_nextBtn and m_lbSendTip exist.
  void startVerification();
  // Asks for the code again (the code button); a refusal is shown when
  // `showRefusal`, and the button is the user's again either way.
  void resendCode(bool showRefusal);
  // The payment request's reply: polling, or the payment's end, or the
  // screen stays for another try.
  void onPayReply(const VXTaskError& error);
  // Once, from the derived screen's destructor and when the screen goes.
  void wipe();

  Button* m_codeBtn = nullptr;
  Button* m_nextBtn = nullptr;
  Label* m_lbSendTip = nullptr;
  VXResendCountdown* m_countdown = nullptr;
  VXTradeStatusPoller* m_poller = nullptr;

 private:
  bool m_wiped = false;
};
