#pragma once

#include <QImage>
#include <QList>
#include <functional>

#include "community/QrCodeReader.h"
#include "core/ui/BaseViewController.h"

class Button;
class ImageView;
class Label;
class QrCameraReader;
class View;

// The ad-code scanner: the camera picture under a dimmed cover cut open in a
// 150 x 150 window 40 points above the centre. A QR code of 6 or 8
// characters is offered as "摇奖码:%@" ("取消" reads on, "进入活动" hands it
// to scanedCode once and goes back); other lengths get
// "请扫描蕨光灯二维码"; other barcodes are ignored. Without a camera the
// screen says so and decodes a picture file the user picks the same way.
// The reader runs while the screen shows and stops when it leaves.
class ADCodeScanViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr double kWindowSize = 150;
  static constexpr double kWindowRaise = 80;  // twice the 40 points above centre
  static const QString kNoCameraText;         // "未检测到摄像头…"
  static const QString kWrongCodeText;        // "请扫描蕨光灯二维码"

  ADCodeScanViewController();
  ~ADCodeScanViewController() override;

  // The accepted code, once, before the screen goes back.
  std::function<void(const QString& code)> scanedCode;
  // Picks a picture file (QFileDialog by default); an empty path cancels.
  static void setFilePicker(std::function<QString(QWidget* parent)> picker);

  // A decoded frame or picture, as the reader reports it.
  void readerDidReadSymbols(const QList<QrCodeReader::Symbol>& symbols);
  // Decodes a picture the way the camera's frames are decoded.
  void decodeImage(const QImage& image);
  // Opens the file picker and decodes the picked picture.
  void pickPicture();

  bool isReading() const { return m_reading; }
  bool hasCamera() const { return m_hasCamera; }
  QString symbolStr() const { return m_symbolStr; }
  View* maskView() const { return m_mask; }
  QRectF scanWindow() const { return m_window; }
  Button* pickButton() const { return m_pick; }
  Label* hintLabel() const { return m_hint; }

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  void startReading();
  void stopReading();
  // Once it is known whether there is a camera: its reader, or the picture
  // picker.
  void showCameraOrPicker(bool hasCamera);

  View* m_mask = nullptr;
  ImageView* m_preview = nullptr;
  Label* m_hint = nullptr;
  Button* m_pick = nullptr;
  QRectF m_window;
  QrCameraReader* m_camera = nullptr;
  bool m_hasCamera = false;
  bool m_reading = false;
  bool m_handedOver = false;
  QString m_symbolStr;
};
