#pragma once

#include <QDir>
#include <QImage>

#include "api/PrizeTestSupport.h"
#include "core/model/FLClient.h"
#include "core/ui/FLAlertView.h"
#include "payments/LostAnswerCheck.h"
#include "platform/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Settle.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/UiTestSupport.h"
#include "prizes/PrizeScreens.h"
#include "rooms/RoomsScreens.h"

// The room screens against the sandbox: the sample user (account 10001)
// signed in, a phone window, screens opened by their storyboard names at the
// root of a navigation stack, PNGs under build/screens/rooms.
class RoomScreenUiTest : public PrizeSandboxFixture<UiTest> {
 protected:
  void SetUp() override {
    PrizeSandboxFixture::SetUp();
    if (HasFatalFailure()) return;
    LostAnswerCheck::forgetPending();
    PrizeScreens::registerScreens();
    RoomsScreens::registerScreens();
  }
  void TearDown() override {
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dismiss();
    ProgressHUD::dismiss();
    advance(1);
    window.reset();
    PrizeSandboxFixture::TearDown();
  }

  // A screen of the rooms' storyboard at the root of a navigation stack,
  // loaded and settled.
  template <class Screen>
  Screen* openRoom(const QString& identifier, const QString& prizemessageid) {
    auto* screen = qobject_cast<Screen*>(Storyboard::instantiate("BoAwardHistory", identifier));
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    screen->setPrizemessageid(prizemessageid);
    nav = new NavigationController(screen);
    window->setRootViewController(nav);
    advance(0.1);
    Settle::until([screen] { return !screen->isLoading(); });
    return screen;
  }
  NavigationController* openNav(const QString& storyboard, const QString& identifier) {
    nav = qobject_cast<NavigationController*>(Storyboard::instantiate(storyboard, identifier));
    window->setRootViewController(nav);
    advance(0.1);
    return nav;
  }

  int requestsTo(const QString& path) const {
    int n = 0;
    for (const HttpRequest& r : server->received())
      n += r.path == path;
    return n;
  }
  static QString alertText() {
    const auto alerts = FLAlertView::alertsOnScreen();
    return alerts.isEmpty() ? QString() : alerts.last()->msgLabel()->text();
  }

  // Saves the window once the screen has settled (the sandbox's pictures in).
  void save(const QString& name) {
    EXPECT_TRUE(Settle::settle());
    const QString dir = TestEnv::outputDir() + "/rooms";
    QDir().mkpath(dir);
    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.size(), QSize(375, 667));
    EXPECT_TRUE(image.save(dir + "/" + name + ".png")) << name.toStdString();
  }

  NavigationController* nav = nullptr;
};
