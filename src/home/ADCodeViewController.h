#pragma once

#include "api/ShakeCodeItem.h"
#include "core/ui/BaseViewController.h"

class Button;
class ImageView;
class Label;
class TextField;

// Where the user types a shake code ("摇奖码") or scans it as a QR code. The
// server says what the code stands for; an ad code ("type" "1") opens that
// ad's shake room ("HomeAD"/"ADCodeActivity").
class ADCodeViewController : public BaseViewController {
  Q_OBJECT
 public:
  static const QString kStoryboard;          // "HomeAD"
  static const QString kIdentifier;          // "ADCode"
  static const QString kActivityIdentifier;  // "ADCodeActivity"

  ADCodeViewController();

  void scanQRCode();
  void nextAction();
  // The scanner's callback: checks the scanned code (the field keeps its text).
  void scanedCode(const QString& code);
  void verifyQRCode(const QString& code);

  TextField* adCodeTextField() const { return m_field; }
  Button* nextBtn() const { return m_next; }
  Button* scanBtn() const { return m_scan; }
  ImageView* qrCodeImageView() const { return m_qr; }
  const ShakeCodeItem& adInfo() const { return m_adInfo; }
  bool isVerifying() const { return m_verifying; }

 protected:
  void viewDidLoad() override;

 private:
  void openActivity();

  TextField* m_field = nullptr;
  Button* m_next = nullptr;
  Button* m_scan = nullptr;
  ImageView* m_qr = nullptr;
  Label* m_hintLabel = nullptr;
  Label* m_hintScanLabel = nullptr;
  ShakeCodeItem m_adInfo;
  bool m_verifying = false;
};
