#pragma once

#include "PrizeTestSupport.h"
#include "core/model/FLClient.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "prizes/PrizePoolViewController.h"

// The prize-side lists against the sandbox: a screen at the root of a
// navigation stack in the phone window, waits that drain the main queue, the
// requests the server saw, and PNGs under build/screens/prizes.
class PoolUiTest : public PrizeUiTest {
 protected:
  void SetUp() override {
    PrizeUiTest::SetUp();
    FLClient::currentClient().setShowAwardAlert(false);
    FLClient::currentClient().setPrizePoolTipCount(0);
    FLClient::currentClient().setPrizeUserPoolTipCount(0);
  }

  template <class Screen>
  Screen* openRoot(Screen* screen) {
    nav = new NavigationController(screen);
    window->setRootViewController(nav);
    advance(0.1);
    return screen;
  }
  // Opens a registered navigation screen as the window's root.
  NavigationController* openNav(const QString& storyboard, const QString& identifier) {
    nav = qobject_cast<NavigationController*>(Storyboard::instantiate(storyboard, identifier));
    window->setRootViewController(nav);
    advance(0.1);
    return nav;
  }

  // Requests to one path, with their form values.
  QList<QVariantMap> formsTo(const QString& path) const {
    QList<QVariantMap> out;
    for (const HttpRequest& r : server->received())
      if (r.path == path) out.append(r.params);
    return out;
  }
  int requestsTo(const QString& path) const { return int(formsTo(path).size()); }
  bool waitForRequests(const QString& path, int n) {
    return waitUntil([&] { return requestsTo(path) >= n; });
  }
  // An alert up and the screen settled (its fade-in over).
  static bool waitForAlert() {
    return Settle::until([] { return !FLAlertView::alertsOnScreen().isEmpty(); });
  }
  // The screen as it is, settled: every reply in, the animations they
  // started over.
  static void settle() { EXPECT_TRUE(Settle::settle()); }
};
