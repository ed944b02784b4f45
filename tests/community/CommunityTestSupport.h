#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <functional>

#include "TestEnv.h"
#include "api/WalletTestSupport.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/FLAlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Settle.h"
#include "platform/ui/Window.h"

// A signed-in user against the sandbox and a shown phone-sized window on the
// manual animation clock: the community screens as the app shows them.
class CommunityScreenTest : public WalletSandboxTest {
 protected:
  void SetUp() override {
    WalletSandboxTest::SetUp();
    AnimationClock::useManualClock(true);
    Screen::setMainScreenSize(QSizeF(375, 667));
    window = std::make_unique<Window>();
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    window.reset();
    AnimationClock::advance(0);
    WalletSandboxTest::TearDown();
  }
  static void advance(double seconds) { AnimationClock::advance(seconds); }

  // Shows the screen under a navigation controller as the window's root.
  template <typename Screen>
  Screen* show(Screen* screen) {
    window->setRootViewController(new BaseNavigationViewController(screen));
    advance(0.1);
    return screen;
  }
  // Runs the event loop and the due main-queue work until the condition
  // holds. The clock stands still: request timers run on it, so waiting for
  // the sandbox never counts as the server's silence. For what the app keeps;
  // what the screen shows is waited for through Settle.
  static bool until(const std::function<bool()>& done) {
    return sandboxWaitUntil([&] {
      MainQueue::main().drain();
      return done();
    });
  }
  // An alert up and the screen settled (its fade-in over).
  static bool waitForAlert() {
    return Settle::until([] { return !FLAlertView::alertsOnScreen().isEmpty(); });
  }
  // The message of the newest alert on screen, or a null text.
  static QString alertMessage() {
    const auto alerts = FLAlertView::alertsOnScreen();
    return alerts.isEmpty() ? QString() : alerts.last()->msgLabel()->text();
  }
  static void closeAlerts() {
    // Each closed as the user would (outcomes included), and those waiting in turn.
    while (!FLAlertView::alertsOnScreen().isEmpty()) {
      FLAlertView::alertsOnScreen().last()->dismiss();
      AnimationClock::advance(0.5);
    }
  }
  // Saves the window, once settled, under build/screens/community/.
  void render(const QString& name) {
    EXPECT_TRUE(Settle::settle());
    const QString dir = TestEnv::outputDir() + "/community";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->grab().toImage().save(dir + "/" + name + ".png"));
  }

  std::unique_ptr<Window> window;
};
