#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "platform/ui/View.h"

class Button;
class Label;

// The payment alert's view: a dimmed full-screen view (tag 10100) with a
// white box holding the title, the message and the "确认" button.
class VXAlertView : public View {
  Q_OBJECT
 public:
  static constexpr int kTag = 10100;

  VXAlertView(const QString& title, const QColor& titleColor, const QString& message,
              const QString& amountSuffix, std::function<void()> finish);

  int status = 0;
  Button* button() const { return m_button; }
  // The message as shown, amount included.
  QString messageText() const { return m_messageText; }
  void onAlertACtion();

 private:
  QString m_messageText;
  Button* m_button;
  std::function<void()> m_finish;
};
