// The ad-code scanner: QR pictures made by qrencode, decoded by zbar, and the
// confirm / cancel / refuse paths by code length.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "CommunityTestSupport.h"
#include "community/ADCodeScanViewController.h"
#include "community/QrCameraReader.h"
#include "community/QrCodeReader.h"
#include "core/ui/FLAlertView.h"
#include "platform/MainQueue.h"
#include "platform/MediaModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Settle.h"
#include "platform/ui/SlowQuery.h"

namespace {

// A QR picture of `text`, made by the qrencode tool.
QString qrPicture(const QTemporaryDir& dir, const QString& text) {
  // The picture is named after the text inside the temporary directory. An empty path comes back
  // if qrencode fails or takes more than 10 s; -s 6 sets the dot size and -m 4 the margin.
  const QString path = dir.filePath(text + ".png");
  QProcess p;
  p.start("qrencode", {"-o", path, "-s", "6", "-m", "4", text});
  if (!p.waitForFinished(10000) || p.exitCode() != 0) return {};
  return path;
}

// A media module whose camera query takes 5 s (SlowQuery); it has no camera.
class SlowCameraDevice : public MediaModule {
 public:
  // Blocks in the query's wait until release() is called, then reports that there is no camera.
  bool hasCamera() override {
    query.wait();
    return false;
  }
  void release() { query.release(); }
  bool hasAudioOutput() override { return false; }
  std::unique_ptr<SoundEffectPlayer> createSoundPlayer(const QUrl&) override { return nullptr; }
  std::unique_ptr<CameraFeed> createCamera(int) override { return nullptr; }

 private:
  SlowQuery query{5};
};

class ADCodeScanTest : public CommunityScreenTest {
 protected:
  void SetUp() override {
    CommunityScreenTest::SetUp();
    // The probe answers "no camera" at once, so most tests skip the media module; TearDown resets
    // it together with the picker and the loader.
    QrCameraReader::setCameraProbe([] { return false; });
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    closeAlerts();
    ADCodeScanViewController::setFilePicker({});
    QrCameraReader::setCameraProbe({});
    MediaModule::setLoader({});
    CommunityScreenTest::TearDown();
  }
  // The scanner pushed over a root screen, as the code entry pushes it.
  ADCodeScanViewController* openScanner() {
    auto* root = new BaseViewController;
    auto* nav = new BaseNavigationViewController(root);
    window->setRootViewController(nav);
    advance(0.1);
    auto* scanner = new ADCodeScanViewController;
    // handed collects every code the scanner hands over, so tests can check it happened once or
    // not at all.
    scanner->scanedCode = [this](const QString& code) { handed << code; };
    nav->pushViewController(scanner, false);
    advance(0.5);
    return scanner;
  }
  void pick(ADCodeScanViewController* scanner, const QString& text) {
    const QString path = qrPicture(dir, text);
    ASSERT_FALSE(path.isEmpty()) << "qrencode missing (scripts/setup installs it)";
    // The picker returns the prepared path instead of opening a dialog.
    ADCodeScanViewController::setFilePicker([path](QWidget*) { return path; });
    scanner->pickPicture();
    advance(0.3);
  }
  static void tapAlertButton(int index) {
    FLAlertView* alert = FLAlertView::alertsOnScreen().last();
    alert->buttons().at(index)->sendActionsForControlEvents(Button::TouchUpInside);
    advance(0.5);
  }

  QTemporaryDir dir;
  QStringList handed;
};

TEST_F(ADCodeScanTest, ZbarReadsQrencodePictures) {
  for (const QString text : {"ABC123", "1234567", "88888888"}) {
    const auto symbols = QrCodeReader::decode(QImage(qrPicture(dir, text)));
    ASSERT_EQ(symbols.size(), 1) << text.toStdString();
    EXPECT_EQ(symbols.first().type, QrCodeReader::kQrCodeType);
    EXPECT_EQ(symbols.first().data, text);
  }
  EXPECT_TRUE(QrCodeReader::decode(QImage()).isEmpty());
}

TEST_F(ADCodeScanTest, LengthsDecideTheAnswer) {
  struct Case {
    const char* code;
    QString message;
  };
  // A QR code of each length decodes (see above), so the answer depends on length alone: 6 and 8
  // digits get the prize-code prompt, while 5, 7 and 9 get the wrong-code text.
  const QList<Case> cases = {{"12345", ADCodeScanViewController::kWrongCodeText},
                             {"666666", "摇奖码:666666"},
                             {"1234567", ADCodeScanViewController::kWrongCodeText},
                             {"33333333", "摇奖码:33333333"},
                             {"123456789", ADCodeScanViewController::kWrongCodeText}};
  ADCodeScanViewController* scanner = openScanner();
  EXPECT_FALSE(scanner->hasCamera());
  EXPECT_EQ(scanner->hintLabel()->text(), ADCodeScanViewController::kNoCameraText);
  // Centred in the screen's view (the area under the navigation bar), 40
  // points above its centre.
  const double height = scanner->view()->bounds().height();
  EXPECT_EQ(height, 667 - NavigationBar::kHeight);
  // Worked numbers: x = (375 − 150) / 2 = 112.5, and y = (height − 150 − 80) / 2, where the 80
  // puts the square's centre 40 points above the view's centre.
  EXPECT_EQ(scanner->scanWindow(), QRectF((375 - 150) / 2.0, (height - 150 - 80) / 2.0, 150, 150));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    pick(scanner, c.code);
    EXPECT_EQ(alertMessage(), c.message);
    EXPECT_FALSE(scanner->isReading());
    tapAlertButton(0);  // "好的" or "取消": reading again
    EXPECT_TRUE(scanner->isReading());
  }
  EXPECT_TRUE(handed.isEmpty());
}

TEST_F(ADCodeScanTest, OtherBarcodesAreIgnored) {
  ADCodeScanViewController* scanner = openScanner();
  // A symbol whose type is not QrCodeReader::kQrCodeType raises no alert and leaves reading on.
  scanner->readerDidReadSymbols({{13, "6901234567892"}});
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  EXPECT_TRUE(scanner->isReading());
}

TEST_F(ADCodeScanTest, ConfirmHandsTheCodeOverOnceAndLeaves) {
  ADCodeScanViewController* scanner = openScanner();
  QPointer<ADCodeScanViewController> alive(scanner);
  auto* nav = scanner->navigationController();
  pick(scanner, "888888");
  {
    const QString out = TestEnv::outputDir() + "/detail";
    QDir().mkpath(out);
    window->grab().toImage().save(out + "/scanner_confirm.png");
  }
  // The second button confirms: the code is handed over exactly once and the scanner pops, leaving
  // only the root screen.
  tapAlertButton(1);  // "进入活动"
  advance(1);
  EXPECT_EQ(handed, QStringList{"888888"});
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(ADCodeScanTest, ReaderRestartsOnReturn) {
  ADCodeScanViewController* scanner = openScanner();
  auto* nav = scanner->navigationController();
  {
    const QString out = TestEnv::outputDir() + "/detail";
    QDir().mkpath(out);
    window->grab().toImage().save(out + "/scanner.png");
  }
  // Covering the scanner stops reading, and popping back starts it again.
  nav->pushViewController(new BaseViewController, false);
  advance(0.5);
  EXPECT_FALSE(scanner->isReading());
  nav->popViewController(false);
  advance(0.5);
  EXPECT_TRUE(scanner->isReading());
}

}  // namespace

// Whether there is a camera is asked off the UI thread: the scanner slides in
// while the device query still waits, and once it answers (no camera here)
// the hint and the picture picker show.
TEST_F(ADCodeScanTest, TheScannerNeverWaitsForTheCameraQuery) {
  SlowCameraDevice device;
  // Clears the instant probe so the camera question goes to the media module loaded below.
  QrCameraReader::setCameraProbe({});
  MediaModule::setLoader([&device] { return &device; });
  const double opened = MainQueue::main().now();
  ADCodeScanViewController* scanner = openScanner();
  // Well under the device's 5 s wait, so opening did not block on the query.
  EXPECT_LT(MainQueue::main().now() - opened, 1.0) << "the UI thread waited for the camera query";
  // There is no pick button while the query is still pending; it appears only once the answer
  // arrives.
  EXPECT_EQ(scanner->pickButton(), nullptr);
  device.release();
  ASSERT_TRUE(Settle::until([&] { return scanner->pickButton() != nullptr; }));
  EXPECT_EQ(scanner->hintLabel()->text(), ADCodeScanViewController::kNoCameraText);
  EXPECT_TRUE(Touch::isVisibleToUser(scanner->pickButton()));
}
