#pragma once

#include <QDir>
#include <QImage>
#include <QNetworkAccessManager>
#include <functional>

#include "api/UserInfoModel.h"
#include "core/model/FLClient.h"
#include "core/model/UserInfoItem.h"
#include "core/net/NetTestSupport.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/Route.h"
#include "home/HomeADListViewController.h"
#include "home/HomeShell.h"
#include "home/ShakeShareService.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Settle.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/Window.h"

// The share picker's stand-in for the share hooks: the choice is handed over
// while a sheet of its own colour covers the window, as the real picker hands
// it over before it slides away.
struct PickerUnderSheet {
  static inline const QColor kSheet{0x12, 0x34, 0x56};
  QString platform = "weiChatTimeLine";  // empty: the sheet closed
  QList<ShakeShareService::PickerHint> hints;
  void pick(ShakeShareService::PickerHint hint, const ShakeShareService::PickBlock& picked) {
    hints << hint;
    auto* sheet = new View(Screen::bounds());
    sheet->setBackgroundColor(kSheet);
    Application::addViewToFront(sheet);
    picked(platform);
    sheet->dispose();
  }
  // Whether a shared picture is one of the sheet.
  static bool showsSheet(const Image& picture) {
    const QImage image = picture.pixmap().toImage();
    return !image.isNull() && image.pixelColor(image.rect().center()) == kSheet;
  }
};

// A home screen against a sandbox server, in a 375 x 667 window.
class HomeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Screen::setMainScreenSize(QSizeF(375, 667));
    FLClient::resetCurrentClient();
    UserInfoItem::resetSharedUser();
    // A fresh connection pool: no keep-alive connection of an earlier test's server.
    BaseAPI::sharedAPI().setManager(new QNetworkAccessManager);
    HomeShell::shared() = HomeShell();
    HomeShell::shared().menuClickValue = [this] { return clickValue; };
    HomeShell::shared().reportMissingScreen = [this](const QString& s, const QString& i) {
      missing << s + "/" + i;
    };
    RouteRegistry::setMissingHandler(
        [this](const QString&, const QString& screen) { missing.append(screen); });
  }
  void TearDown() override {
    ProgressHUD::dismiss();
    window.reset();
    advance(2);
    HomeShell::shared() = HomeShell();
    RouteRegistry::setMissingHandler({});
    FLClient::resetCurrentClient();
    UiTest::TearDown();
  }

  // Runs the event loop until `done` holds (10 s at most), for what the app
  // keeps (models, requests); what the screen shows is waited for through
  // Settle.
  static bool waitFor(const std::function<bool()>& done) {
    // Only the main queue's due work runs: moving the manual clock here would
    // let the HTTP layer's silence timeout fire while the server answers.
    return sandboxWaitUntil([&] {
      MainQueue::main().drain();
      return done();
    });
  }

  HomeADListViewController* openHome() {
    auto* screen = new HomeADListViewController;
    window->setRootViewController(new BaseNavigationViewController(screen));
    advance(0.1);
    return screen;
  }
  // The cards listed and the screen settled (their pictures in, nothing moving).
  bool waitForAds(HomeADListViewController* screen, int atLeast = 1) {
    return Settle::until(
        [&] { return !screen->isLoading() && screen->adListArray().size() >= atLeast; });
  }
  bool signInSandbox() {
    bool done = false, ok = false;
    UserInfoModel::sharedModel().loginWithPhone("13800138000", "sandbox123",
                                                [&](const QString&, ResultStatus k) {
                                                  done = true;
                                                  ok = k;
                                                });
    return waitFor([&] { return done; }) && ok && UserInfoItem::sharedUser().isLogin();
  }
  QImage save(const QString& name) {
    const QImage image = window->grab().toImage();
    QDir().mkpath(TestEnv::outputDir() + "/home");
    image.save(TestEnv::outputDir() + "/home/" + name);
    return image;
  }

  SandboxFixture sandbox;
  int clickValue = 0;
  QStringList missing;
};
