#pragma once

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QUrl>
#include <memory>

#include "api/PrizeTestSupport.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/Route.h"
#include "payments/LostAnswerCheck.h"
#include "platform/NotificationCenter.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Settle.h"
#include "platform/ui/UiTestSupport.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeScreens.h"

// A phone window, a sandbox server with the sample user signed in on both
// sides, and the prize screens' outside effects recorded: missing targets,
// opened links and the notifications the detail posts.
class PrizeUiTest : public PrizeSandboxFixture<UiTest> {
 protected:
  void SetUp() override {
    PrizeSandboxFixture::SetUp();
    if (HasFatalFailure()) return;
    LostAnswerCheck::forgetPending();
    PrizeScreens::registerScreens();
    PrizeScreens::setMissingScreenHandler(
        [this](const QString& s, const QString& id) { missing.append(s + "/" + id); });
    RouteRegistry::setMissingHandler(
        [this](const QString&, const QString& screen) { missing.append(screen); });
    UrlOpener::setHandler([this](const QUrl& url) {
      opened.append(url);
      return true;
    });
    recorder = std::make_unique<QObject>();
    NotificationCenter::defaultCenter().addObserver(
        recorder.get(), QString(), [this](const Notification& n) { posts.append(n); });
  }
  void TearDown() override {
    recorder.reset();
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dismiss();
    ProgressHUD::dismiss();
    advance(1);
    window.reset();
    PrizeScreens::setMissingScreenHandler({});
    RouteRegistry::setMissingHandler({});
    UrlOpener::setHandler({});
    PrizeSandboxFixture::TearDown();
  }

  // Opens a detail screen at the root of a navigation stack and waits for
  // its first fetch (a record or an alert) and the screen to settle.
  PrizeDetailsViewController* openDetail(int from, int status, const QString& prizeId,
                                         const QString& exchangeId, const QString& payId = {},
                                         bool wait = true) {
    auto* screen = new PrizeDetailsViewController;
    screen->setPrizeFromType(from);
    screen->setPrizeStatusType(status);
    screen->setPrizeID(prizeId);
    screen->setExchangeID(exchangeId);
    screen->setPayID(payId);
    nav = new NavigationController(screen);
    window->setRootViewController(nav);
    advance(0.1);
    if (wait) waitForDetail(screen);
    return screen;
  }
  // The detail pushed over a plain root, as a list pushes it, so closing it
  // pops back.
  PrizeDetailsViewController* pushDetail(int from, int status, const QString& prizeId,
                                         const QString& exchangeId, const QString& payId = {}) {
    root = new ViewController;
    nav = new NavigationController(root);
    window->setRootViewController(nav);
    advance(0.1);
    auto* s = new PrizeDetailsViewController;
    s->setPrizeFromType(from);
    s->setPrizeStatusType(status);
    s->setPrizeID(prizeId);
    s->setExchangeID(exchangeId);
    s->setPayID(payId);
    nav->pushViewController(s, false);
    advance(0.1);
    waitForDetail(s);
    return s;
  }
  void waitForDetail(PrizeDetailsViewController* screen) {
    QPointer<PrizeDetailsViewController> s(screen);
    Settle::until([&] { return !s || s->prizeInfo() || !FLAlertView::alertsOnScreen().isEmpty(); });
  }

  int postsNamed(const QString& name) const {
    int n = 0;
    for (const Notification& p : posts)
      n += p.name == name;
    return n;
  }

  // Saves the window as <output>/prizes/<name>.png once the screen has
  // settled (the sandbox's pictures in), and checks that it has the phone's
  // size.
  void save(const QString& name) {
    EXPECT_TRUE(Settle::settle());
    const QString dir = TestEnv::outputDir() + "/prizes";
    QDir().mkpath(dir);
    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.size(), QSize(375, 667));
    EXPECT_TRUE(image.save(dir + "/" + name + ".png")) << name.toStdString();
  }

  static FLAlertView* newestAlert() {
    const auto alerts = FLAlertView::alertsOnScreen();
    return alerts.isEmpty() ? nullptr : alerts.last();
  }
  static QString alertText() {
    FLAlertView* a = newestAlert();
    return a ? a->msgLabel()->text() : QString();
  }
  static void pressAlert(int index) {
    FLAlertView* a = newestAlert();
    ASSERT_NE(a, nullptr);
    ASSERT_LT(index, a->buttons().size());
    a->buttons()[index]->sendActionsForControlEvents(Button::TouchUpInside);
    advance(0.5);
  }

  NavigationController* nav = nullptr;
  ViewController* root = nullptr;
  QStringList missing;
  QList<QUrl> opened;
  QList<Notification> posts;
  std::unique_ptr<QObject> recorder;
};
