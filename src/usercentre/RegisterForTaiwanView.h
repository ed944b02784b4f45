#pragma once

#include <QPointer>
#include <functional>

#include "platform/ui/View.h"

class Button;
class TextField;
class ViewController;

// The Taiwan registration form: a phone in any format, the password twice
// and the agreement to the clauses. The server alone judges the number.
class RegisterForTaiwanView : public View {
  Q_OBJECT
 public:
  explicit RegisterForTaiwanView(const QRectF& frame);

  void setClauseAgreeFlag(bool agree);
  bool clauseAgreeFlag() const { return m_clauseAgreeFlag; }
  void hiddenKey();

  QPointer<ViewController> rootVC;
  // The phone text, then the password text.
  std::function<void(const QString& phone, const QString& password)> nextAction;

  TextField* phoneTextField() const { return m_phone; }
  TextField* passWordTextField() const { return m_password; }
  TextField* passWordTextField2() const { return m_password2; }
  Button* registerBtn() const { return m_registerBtn; }
  Button* clauseAgreeBtn() const { return m_clauseAgreeBtn; }

 private:
  void registerForTaiwan();
  void checkClause(int clauseType);
  void updateRegisterBtn();

  TextField* m_phone;
  TextField* m_password;
  TextField* m_password2;
  Button* m_registerBtn;
  Button* m_clauseAgreeBtn;
  bool m_clauseAgreeFlag = true;
};
