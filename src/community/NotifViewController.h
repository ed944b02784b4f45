#pragma once

#include "platform/ui/ViewController.h"

class Button;
class Label;

// The announcement card: "公告" on a red bar with a close button, the text
// stored under "detail", and "更多>>", which opens the detail pop-up. One card
// for the app's run; its view is built once, with the text stored then.
// Shown and closed through the pop-up presenter's fade.
class NotifViewController : public ViewController {
  Q_OBJECT
 public:
  static const QString kTitle;     // "公告"
  static const QString kMoreText;  // "更多>>"
  static NotifViewController& sharedManager();

  QString textStr() const { return m_textStr; }
  void butClick();
  void moustButClick();
  Label* textLabel() const { return m_text; }
  Button* moreButton() const { return m_more; }
  Button* closeButton() const { return m_close; }

 protected:
  void loadView() override;

 private:
  NotifViewController() = default;
  QString m_textStr;
  Label* m_text = nullptr;
  Button* m_more = nullptr;
  Button* m_close = nullptr;
};
