#pragma once

#include "platform/ui/ViewController.h"

class Button;
class Label;

// The announcement's detail pop-up: a red header "公 告" with a "<" close
// button over a white page with the text. Set the text before it is shown.
// showOnFront() fades it in on the front window over whatever pop-up is up
// (the announcement card stays under it) and closing frees it.
class detailNotifViewController : public ViewController {
  Q_OBJECT
 public:
  static const QString kTitle;  // "公 告"
  QString stringText() const { return m_text; }
  void setStringText(const QString& text) { m_text = text; }
  void butClick();
  static constexpr double kFadeSeconds = 0.35;
  void showOnFront();
  Button* backButton() const { return m_back; }
  Label* textLabel() const { return m_label; }

 protected:
  void loadView() override;

 private:
  QString m_text;
  bool m_onFront = false;
  bool m_closing = false;
  Button* m_back = nullptr;
  Label* m_label = nullptr;
};
