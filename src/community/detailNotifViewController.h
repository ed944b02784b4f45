#pragma once

#include "platform/ui/ViewController.h"

class Button;
class Label;

// The announcement's detail pop-up: a red header "公 告" with a "<" close
// button over a white page with the text. Set the text before it is shown.
class detailNotifViewController : public ViewController {
  Q_OBJECT
 public:
  static const QString kTitle;  // "公 告"
  QString stringText() const { return m_text; }
  void setStringText(const QString& text) { m_text = text; }
  void butClick();
  Button* backButton() const { return m_back; }
  Label* textLabel() const { return m_label; }

 protected:
  void loadView() override;

 private:
  QString m_text;
  Button* m_back = nullptr;
  Label* m_label = nullptr;
};
