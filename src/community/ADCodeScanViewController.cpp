/*
 * Runs the scan screen: a preview image under a mask view with a see-through window, a hint label,
 * and either a camera reader or, when no camera is found, a button that opens a file picker.
 * viewDidLoad builds the views and asks QrCameraReader for a camera, and the answer lands in
 * showCameraOrPicker, which creates the reader or the button. m_reading is set by the appear and
 * disappear hooks, and it gates both the camera and readerDidReadSymbols, which takes camera
 * frames and decoded pictures alike. Callbacks hold a QPointer, so a reply that arrives after the
 * screen is gone does nothing.
 */
#include "community/ADCodeScanViewController.h"

#include <QFileDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "community/CommunityLog.h"
#include "community/QrCameraReader.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace st {
// Corner radius of the scan window, used both for the hole in the cover and for its green outline.
constexpr double kWindowCorner = 5;
constexpr double kHintFont = 14;
constexpr double kButtonHeight = 40;
constexpr double kButtonInset = 60;
// Black at alpha 140 of 255, the dim laid over everything outside the window.
const QColor kCover(0, 0, 0, 140);
}  // namespace st

const QString ADCodeScanViewController::kNoCameraText =
    QStringLiteral("未检测到摄像头,请选择一张二维码图片");
const QString ADCodeScanViewController::kWrongCodeText = QStringLiteral("请扫描蕨光灯二维码");

namespace {
// A function-local static shared by every scanner. It stays empty until setFilePicker fills it,
// and while it is empty pickPicture falls back to QFileDialog.
std::function<QString(QWidget*)>& filePicker() {
  static std::function<QString(QWidget*)> picker;
  return picker;
}

// The dimmed cover, cut open in the scanning window.
class ScanMaskView : public View {
 public:
  ScanMaskView(const QRectF& frame, const QRectF& window) : View(frame), m_window(window) {
    // The cover lies over the whole screen but takes no touches itself.
    setUserInteractionEnabled(false);
  }

 protected:
  void draw(QPainter& painter, const QRectF& rect) override {
    QPainterPath path;
    // Odd-even fill: the window lies inside the outer rect, so its area is covered twice and left
    // unpainted, which cuts the hole.
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(rect);
    path.addRoundedRect(m_window, st::kWindowCorner, st::kWindowCorner);
    painter.fillPath(path, st::kCover);
    painter.setPen(QPen(UIColorHexBinary::defineGreenColor(), 2));
    painter.drawRoundedRect(m_window, st::kWindowCorner, st::kWindowCorner);
  }

 private:
  QRectF m_window;
};
}  // namespace

void ADCodeScanViewController::setFilePicker(std::function<QString(QWidget*)> picker) {
  filePicker() = std::move(picker);
}

ADCodeScanViewController::ADCodeScanViewController() = default;

ADCodeScanViewController::~ADCodeScanViewController() = default;

void ADCodeScanViewController::viewDidLoad() {
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  setTitle(QStringLiteral("扫一扫"));
  view()->setBackgroundColor(Qt::black);
  const QRectF b = view()->bounds();
  // Centred across and raised by half of kWindowRaise. On 375 x 667 bounds, x = (375 - 150) / 2 =
  // 112.5 and y = (667 - 150 - 80) / 2 = 218.5, which is 40 above the centred 258.5.
  m_window = QRectF((b.width() - kWindowSize) / 2, (b.height() - kWindowSize - kWindowRaise) / 2,
                    kWindowSize, kWindowSize);
  m_preview = new ImageView(b);
  m_preview->setContentMode(ImageView::ScaleAspectFill);
  m_preview->setClipsToBounds(true);
  view()->addSubview(m_preview);
  // Added after the preview, so it is drawn over the camera picture.
  m_mask = new ScanMaskView(b, m_window);
  view()->addSubview(m_mask);

  // The hint sits 20 below the window and is inset 20 on each side.
  m_hint = new Label(QRectF(20, m_window.bottom() + 20, b.width() - 40, 40));
  m_hint->setNumberOfLines(0);
  m_hint->setFont(Fonts::system(st::kHintFont));
  m_hint->setTextColor(Qt::white);
  m_hint->setTextAlignment(Qt::AlignCenter);
  view()->addSubview(m_hint);
  // The camera is asked for off the UI thread; known already, the answer
  // comes at once.
  QPointer<ADCodeScanViewController> self(this);
  QrCameraReader::findCamera([self](bool hasCamera) {
    if (self) self->showCameraOrPicker(hasCamera);
  });
}

void ADCodeScanViewController::showCameraOrPicker(bool hasCamera) {
  m_hasCamera = hasCamera;
  m_hint->setText(m_hasCamera ? QStringLiteral("将二维码放入框内,即可自动扫描") : kNoCameraText);
  if (!m_hasCamera) {
    const QRectF b = view()->bounds();
    // Placed 16 below the hint and inset 60 on each side, with a radius of half its height so its
    // ends are round.
    m_pick = new Button(QRectF(st::kButtonInset, m_hint->frame().bottom() + 16,
                               b.width() - 2 * st::kButtonInset, st::kButtonHeight));
    m_pick->setBackgroundColor(UIColorHexBinary::defineRedColor());
    m_pick->setCornerRadius(st::kButtonHeight / 2);
    m_pick->setTitle(QStringLiteral("选择二维码图片"));
    m_pick->setTitleColor(Qt::white);
    m_pick->addAction([this](Button*) { pickPicture(); });
    view()->addSubview(m_pick);
    return;
  }
  // Created only when a camera exists. Otherwise m_camera stays null, and startReading and
  // stopReading only flip m_reading.
  m_camera = new QrCameraReader(this);
  QPointer<ADCodeScanViewController> self(this);
  // Each frame the reader shows is copied into the full-screen preview under the mask.
  m_camera->preview = [self](const QImage& image) {
    if (self) self->m_preview->setImage(Image(QPixmap::fromImage(image)));
  };
  m_camera->symbolsFound = [self](const QList<QrCodeReader::Symbol>& symbols) {
    if (self) self->readerDidReadSymbols(symbols);
  };
  // Shown already: the reading it missed starts now.
  if (m_reading) m_camera->start();
}

void ADCodeScanViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Reading starts at every appearance, so the scanner is never dead on return.
  startReading();
}

void ADCodeScanViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  stopReading();
}

void ADCodeScanViewController::startReading() {
  m_reading = true;
  if (m_camera) m_camera->start();
}

void ADCodeScanViewController::stopReading() {
  m_reading = false;
  if (m_camera) m_camera->stop();
}

void ADCodeScanViewController::pickPicture() {
  const QString path = filePicker() ? filePicker()(view())
                                    : QFileDialog::getOpenFileName(
                                          view(), QStringLiteral("选择二维码图片"), QString(),
                                          QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif)"));
  // An empty path from either picker means the user cancelled, and it ends here silently.
  if (path.isEmpty()) return;
  QImage image(path);
  // A file that does not load as an image gets the same wrong-code alert as a picture with no code
  // in it.
  if (image.isNull()) {
    FLAlertView::showAlertTitle(QStringLiteral("提示"), kWrongCodeText, {QStringLiteral("好的")});
    return;
  }
  decodeImage(image);
}

void ADCodeScanViewController::decodeImage(const QImage& image) {
  const auto symbols = QrCodeReader::decode(image);
  if (symbols.isEmpty()) {
    // A picture is read once: say that nothing was found.
    if (!m_hasCamera)
      FLAlertView::showAlertTitle(QStringLiteral("提示"), kWrongCodeText, {QStringLiteral("好的")});
    return;
  }
  // Decoded symbols take the same path as camera frames, so they are also dropped unless m_reading
  // is set.
  readerDidReadSymbols(symbols);
}

void ADCodeScanViewController::readerDidReadSymbols(const QList<QrCodeReader::Symbol>& symbols) {
  // Frames that arrive after stopReading, after the code was handed over, or with nothing in them
  // are ignored. Only the first symbol counts.
  if (!m_reading || symbols.isEmpty() || m_handedOver) return;
  const QrCodeReader::Symbol& first = symbols.first();
  m_symbolStr = first.data;
  // A barcode of another type returns here without stopping, so the camera keeps reading.
  if (first.type != QrCodeReader::kQrCodeType) return;
  // Reading stops before the alert, so frames decoded while it is open are dropped by the
  // m_reading check.
  stopReading();
  QPointer<ADCodeScanViewController> self(this);
  // Only a 6- or 8-character code is offered. A 7-character code, for example, gets the wrong-code
  // alert instead.
  if (m_symbolStr.size() == 8 || m_symbolStr.size() == 6) {
    FLAlertView::showAlertTitle(
        QStringLiteral("提示"), QStringLiteral("摇奖码:%1").arg(m_symbolStr),
        {QStringLiteral("取消"), QStringLiteral("进入活动")}, [self](int index) {
          if (!self) return;
          // Index 1 is the second button; any other answer restarts reading.
          if (index != 1) {
            self->startReading();
            return;
          }
          // m_handedOver makes the hand-over happen once even if the alert answers twice, and from
          // then on it also blocks readerDidReadSymbols.
          if (self->m_handedOver) return;
          self->m_handedOver = true;
          if (self->scanedCode) self->scanedCode(self->m_symbolStr);
          // Checked again because scanedCode may have closed or deleted the screen.
          if (self) UIViewControllerFLNavBar::backAction(self);
        });
  } else {
    FLAlertView::showAlertTitle(QStringLiteral("提示"), kWrongCodeText, {QStringLiteral("好的")},
                                [self](int) {
                                  // Whichever button is pressed, scanning resumes.
                                  if (self) self->startReading();
                                });
  }
}
