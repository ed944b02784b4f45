#pragma once

#include <QPointer>
#include <QString>

#include "platform/ui/View.h"

class Button;
class Label;
class TextField;

// What the bonus screen implements to hear the amount the user confirmed.
class FLRechargeRMBAlertViewDelegate {
 public:
  virtual ~FLRechargeRMBAlertViewDelegate() = default;
  // The amount exactly as typed.
  virtual void didRechargeRMB(const QString& amount) = 0;
};

// The bonus top-up pop-up: a box with the amount field, a hint for an invalid
// amount and the confirm button, fading in over 0.3 s and out over 0.5 s. A
// tap outside the box closes it, or only ends the editing while the field is
// being edited. The front window owns it: it is freed once dismissed.
class FLRechargeRMBAlertView : public View {
  Q_OBJECT
 public:
  static constexpr double kShowDuration = 0.3;
  static constexpr double kDismissDuration = 0.5;

  FLRechargeRMBAlertView();

  // The delegate is a QObject implementing FLRechargeRMBAlertViewDelegate,
  // held weakly.
  void setDelegate(QObject* delegate) { m_delegate = delegate; }
  void show();
  void dismiss();
  void rechargeAction();
  void tapAction(const QPointF& point);

  View* contentView() const { return m_content; }
  TextField* rechargeCount() const { return m_field; }
  Label* alertLabel() const { return m_alert; }
  Button* confirmButton() const { return m_confirm; }
  bool isDismissing() const { return m_dismissing; }

 private:
  View* m_content;
  TextField* m_field;
  Label* m_alert;
  Button* m_confirm;
  QPointer<QObject> m_delegate;
  bool m_dismissing = false;
};
