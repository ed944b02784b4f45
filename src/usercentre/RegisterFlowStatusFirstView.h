#pragma once

#include <QPointer>
#include <functional>

#include "platform/MainQueue.h"
#include "platform/ui/View.h"

class Button;
class ImageView;
class Label;
class TextField;
class ViewController;

// Step one of registration, phone binding and password reset: the phone,
// the SMS code with its 60-second resend countdown, and the agreement to the
// clauses. It checks the phone locally and hands everything else to its host
// through the two blocks; the host starts the countdown once the server has
// accepted a code request. The countdown ends with the view.
class RegisterFlowStatusFirstView : public View {
  Q_OBJECT
 public:
  static constexpr int kResendSeconds = 60;
  static const QString kWrongPhoneText;  // "请输入正确的手机号码"
  static const QString kNoCodeText;      // "请输入验证码"
  static const QString kResendTitle;     // "重发"

  explicit RegisterFlowStatusFirstView(const QRectF& frame);
  ~RegisterFlowStatusFirstView() override;

  void setClauseHidden(bool hidden);
  // Starts (or restarts) the resend countdown.
  void waitAuthCodeGeted();
  void setClauseAgreeFlag(bool agree);
  bool clauseAgreeFlag() const { return m_clauseAgreeFlag; }
  int againSecond() const { return m_againSecond; }
  bool isCountingDown() const { return m_tick != 0; }
  void hiddenKey();

  // The host: clause pages are pushed on its navigation controller.
  QPointer<ViewController> rootVC;
  // A code request for the phone text.
  std::function<void(const QString& phone)> fecthAuthCodeAction;
  // The code check: the code text, then the phone text.
  std::function<void(const QString& code, const QString& phone)> verifyAuthCodeAction;

  TextField* phoneTextField() const { return m_phone; }
  TextField* authCodeTextField() const { return m_code; }
  Button* authCodeBtn() const { return m_authCodeBtn; }
  Button* nextBtn() const { return m_nextBtn; }
  View* clauseBackground() const { return m_clauseBackground; }
  Button* clauseAgreeBtn() const { return m_clauseAgreeBtn; }

 private:
  void sendAuthCodeAction();
  void nextAction();
  void agreeClauseAction();
  void checkClause(int clauseType);
  void updateNextBtn();
  void timerAction();

  TextField* m_phone;
  TextField* m_code;
  Button* m_authCodeBtn;
  Button* m_nextBtn;
  View* m_clauseBackground;
  Button* m_clauseAgreeBtn;
  bool m_clauseAgreeFlag = true;
  int m_againSecond = 0;
  MainQueue::TaskId m_tick = 0;
};
