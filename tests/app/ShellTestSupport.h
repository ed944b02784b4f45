#pragma once

#include <QStringList>
#include <memory>

#include "TestEnv.h"
#include "core/model/FLClient.h"
#include "core/model/UserInfoItem.h"
#include "core/net/SessionEndingReplies.h"
#include "core/ui/FLAlertView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

// Feature switches set by the test.
class FakeSwitches : public ClientFeatureSwitches {
 public:
  void getInitData() override {}
  void set(bool ddzforios, bool iospointswall) {
    m_ddzforios = ddzforios;
    m_iospointswall = iospointswall;
  }
};

// Records the names of posted notifications, in order.
class NotificationLog : public QObject {
 public:
  explicit NotificationLog(const QStringList& names) {
    for (const QString& name : names)
      NotificationCenter::defaultCenter().addObserver(
          this, name, [this](const Notification& n) { posted << n.name; });
  }
  int count(const QString& name) const { return int(posted.count(name)); }
  QStringList posted;
};

// App files, the manual clock, a fresh client state with switches of the
// test's choosing, a signed-out user and a shown window of the phone's size.
class ShellTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    AnimationClock::useManualClock(true);
    Screen::setMainScreenSize(QSizeF(375, 667));
    FLClient::resetCurrentClient();
    switches = std::make_shared<FakeSwitches>();
    FLClient::currentClient().setClientFunctionState(switches);
    UserInfoItem::resetSharedUser();
    window = std::make_unique<Window>(Screen::bounds());
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // A launch's notice of a session ended by the server goes with the test.
    SessionEndingReplies::setSignedOutNotice({});
    for (FLAlertView* alert : FLAlertView::alertsOnScreen())
      alert->dispose();
    window.reset();
    advance(2);
    FLClient::resetCurrentClient();
    AppFilesTest::TearDown();
  }
  static void advance(double seconds) { AnimationClock::advance(seconds); }
  // The message of the newest alert on screen, or a null text.
  static QString alertMessage();
  static void signIn(const QString& nickname = "小蕨");
  static void signOut() { UserInfoItem::sharedUser().logout(); }

  std::shared_ptr<FakeSwitches> switches;
  std::unique_ptr<Window> window;
};
