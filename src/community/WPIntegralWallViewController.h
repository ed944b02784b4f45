#pragma once

#include <QString>

#include "core/ui/BaseViewController.h"

class Button;
class Label;

// "免费赚摇币", the offer wall: the page of an outside ad service. This
// build has no embedded web view, so the screen hands the signed address to
// the desktop's browser through the shell's URL opener when it loads, says
// so, and offers to open it again.
class WPIntegralWallViewController : public BaseViewController {
  Q_OBJECT
 public:
  static const QString kOpenedText;
  static const QString kFailedText;

  // The offer wall's address for this device and user.
  static QString wpRequestUrl();
  bool openPage();

  Label* noteLabel() const { return m_note; }

 protected:
  void viewDidLoad() override;

 private:
  QString m_url;
  Label* m_note = nullptr;
  Button* m_again = nullptr;
};
