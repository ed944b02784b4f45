#include <gtest/gtest.h>

#include <QApplication>
#include <QNetworkAccessManager>
#include <QTest>

#include "ShellTestSupport.h"
#include "api/AnnouncementModel.h"
#include "api/UserInfoModel.h"
#include "app/AppDelegate.h"
#include "app/AppLaunchServices.h"
#include "app/AppLauncher.h"
#include "app/BootAdvertising.h"
#include "app/DrawerViewController.h"
#include "app/GuideView.h"
#include "community/DesktopAnalytics.h"
#include "community/NotifViewController.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/model/UserInfoItem.h"
#include "core/net/KitSettings.h"
#include "core/net/NetTestSupport.h"
#include "home/HomeADListViewController.h"
#include "home/TipLoginGIFView.h"
#include "platform/AppPaths.h"
#include "platform/CredentialStore.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Settle.h"

namespace {

class LaunchTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    qputenv("FL_SERVER_URL", sandbox.server.baseURL().toUtf8());
    BaseAPI::sharedAPI().setManager(new QNetworkAccessManager);
  }
  void TearDown() override {
    AppDelegate::setLaunchRecorder({});
    AppLaunchServices::shared() = AppLaunchServices();
    qunsetenv("FL_SERVER_URL");
    CredentialStore::setShared(std::make_shared<InMemoryCredentialStore>());
    ShellTest::TearDown();
  }
  static bool waitFor(const std::function<bool()>& done) {
    // Only the main queue's due work runs: moving the manual clock here would
    // let the HTTP layer's silence timeout fire while the server answers.
    return sandboxWaitUntil([&] {
      MainQueue::main().drain();
      return done();
    });
  }
  // Launches with a kept account whose session the server has ended (it was
  // signed in elsewhere), past the launch's own alerts.
  void launchSignedInElsewhere(AppLauncher& launcher) {
    UserInfoItem& user = UserInfoItem::sharedUser();
    user.updateUser({{"accountId", "10001"}, {"sign", "signed-elsewhere"}});
    ASSERT_TRUE(user.archive());
    UserDefaults::standard().set(kUserDefaultsBindPhone, QStringLiteral("1"));
    ASSERT_TRUE(launcher.start({"fernlight"}));
    for (FLAlertView* alert : FLAlertView::alertsOnScreen())
      alert->dismiss();
    advance(0.5);
    ASSERT_TRUE(user.isLogin());
  }
  SandboxFixture sandbox;
};

}  // namespace

// The launch runs its fourteen steps in order; push, share and analytics go
// to their hooks; the ad types are stored; the announcement is stored and its
// card shown; the home list is the container's root.
TEST_F(LaunchTest, StepsRunInOrderAndTheHomeListIsTheRoot) {
  QStringList steps;
  AppDelegate::setLaunchRecorder([&](const QString& step) { steps << step; });
  int pushes = 0, shares = 0;
  QString version;
  AppLaunchServices::shared().setUpPush = [&](const QVariantMap&) { ++pushes; };
  AppLaunchServices::shared().initShare = [&] { ++shares; };
  AppLaunchServices::shared().startAnalytics = [&](const QString& v) { version = v; };
  UserDefaults::standard().remove(kUserDefaultsADTypeList);
  UserDefaults::standard().remove("createtime");
  // A write an earlier run was killed in left its temporary file behind;
  // somebody's copy of the settings beside it only looks like one.
  const QString leftover = AppPaths::settings() + "/userdefaults.tmp-Ab12Cd";
  const QString lookAlike = AppPaths::settings() + "/userdefaults.before";
  for (const QString& path : {leftover, lookAlike}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("cut short");
    file.flush();
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
  }

  {
    AppLauncher launcher;
    ASSERT_TRUE(launcher.start({"fernlight"}));
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_TRUE(QFile::exists(lookAlike));
    EXPECT_EQ(steps,
              (QStringList{"bindPhone", "observeRootADClosed", "autoKeyBoard", "userInfoUpdate",
                           "loginForStatistication", "initializeControllers", "loadBootAdvertising",
                           "showGuide", "hudStyle", "push", "shareAndAnalytics", "fetchADTypeList",
                           "prepareAppraise", "queryNotify"}));
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(version, QCoreApplication::applicationVersion());

    ASSERT_TRUE(Settle::until([] {
      return UserDefaults::standard().object(kUserDefaultsADTypeList).toList().size() > 0 &&
             !UserDefaults::standard().string("createtime").isEmpty();
    }));
    EXPECT_EQ(UserDefaults::standard().string("createtime"), "1718668800000");
    EXPECT_TRUE(NotifViewController::sharedManager().isViewLoaded());
    EXPECT_FALSE(NotifViewController::sharedManager().textStr().isEmpty());

    auto* drawer = dynamic_cast<DrawerViewController*>(FLSideMenu::current());
    ASSERT_NE(drawer, nullptr);
    auto* nav = dynamic_cast<NavigationController*>(drawer->rootViewController());
    ASSERT_NE(nav, nullptr);
    auto* home = dynamic_cast<HomeADListViewController*>(nav->topViewController());
    ASSERT_NE(home, nullptr);

    // Ctrl+Shift+S shakes the phone: it reaches the home list once the boot
    // ad has closed and shaking is on, and not before.
    QWidget* shown = drawer->view()->window();
    ASSERT_NE(shown, nullptr);
    shown->activateWindow();
    FLClient::currentClient().setShakeEnable(false);
    QTest::keyClick(shown, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(home->shakeEventCount(), 0);
    FLClient::currentClient().setShakeEnable(true);
    FLClient::currentClient().setBootAdvClosed(true);
    QTest::keyClick(shown, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(home->shakeEventCount(), 1);
  }
  advance(1);
}

// A returning signed-in user gets the password kept in the credential store
// back at start: the app's store is in place before the first request reads
// the signed-in record, and the password stays kept.
TEST_F(LaunchTest, SignedInUserGetsThePasswordBackAtStart) {
  auto keychain = std::make_shared<InMemoryCredentialStore>();
  CredentialStore::setShared(keychain);
  {
    UserInfoItem& user = UserInfoItem::sharedUser();
    user.updateUser({{"accountId", "10001"}, {"sign", "sign-1"}, {"phoneaccount", "13800000000"}});
    user.setPassword("密码-1");
    ASSERT_TRUE(user.archive());
  }
  UserDefaults::standard().set(kUserDefaultsBindPhone, QStringLiteral("1"));
  // The next run: the record and the client state come back from the files;
  // the process starts with an empty store until the app installs its own.
  UserInfoItem::resetSharedUser();
  FLClient::resetCurrentClient();
  CredentialStore::setShared(std::make_shared<InMemoryCredentialStore>());
  AppLaunchServices::shared().credentialStore = [keychain] { return keychain; };
  AppLauncher launcher;
  ASSERT_TRUE(launcher.start({"fernlight"}));
  EXPECT_EQ(&CredentialStore::shared(), keychain.get());
  EXPECT_TRUE(UserInfoItem::sharedUser().isLogin());
  EXPECT_EQ(UserInfoItem::sharedUser().password(), "密码-1");
  advance(0.5);
  EXPECT_EQ(keychain->readPassword(UserInfoItem::passwordStoreKey()), "密码-1");
}

// A reply that ends the session signs the user out also when no screen asked
// (the user-info refresh); the user reads the server's message once, however
// many replies of that session come back.
TEST_F(LaunchTest, SessionEndedInTheBackgroundIsToldOnce) {
  UserInfoItem& user = UserInfoItem::sharedUser();
  AppLauncher launcher;
  launchSignedInElsewhere(launcher);
  ASSERT_FALSE(HasFatalFailure());
  const QString msg = QString::fromUtf8("你的帐号在另一个地方登录,请重新登录!");
  auto told = [&] {
    int n = 0;
    for (FLAlertView* alert : FLAlertView::alertsOnScreen())
      n += alert->msgLabel()->text() == msg;
    return n;
  };
  // The refresh the app runs in the background, and two more of the same
  // session whose replies no screen shows.
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
  int replies = 0;
  for (int i = 0; i < 2; ++i)
    UserInfoModel::sharedModel().queryUserDetail([&](const QString&, ResultStatus) { ++replies; });
  ASSERT_TRUE(waitFor([&] { return told() == 1; }));
  FLAlertView* alert = FLAlertView::alertsOnScreen().last();
  EXPECT_FALSE(user.isLogin());
  ASSERT_TRUE(Settle::until([&] { return replies == 2; }));
  EXPECT_EQ(told(), 1);
  EXPECT_EQ(FLAlertView::alertsOnScreen().last(), alert);
  EXPECT_EQ(alert->titleLabel()->text(), "提示");
}

// Behind a payment's outcome the session ends all the same as the reply
// arrives; the screen's alert of that reply waits its turn, and the message
// is told once, after the outcome.
TEST_F(LaunchTest, SessionEndedBehindAnOutcomeIsToldOnceAfterIt) {
  UserInfoItem& user = UserInfoItem::sharedUser();
  AppLauncher launcher;
  launchSignedInElsewhere(launcher);
  ASSERT_FALSE(HasFatalFailure());
  FLAlertView* paid = FLAlertView::showOutcomeAlert(
      QStringLiteral("提示"), QStringLiteral("购买成功"), {QStringLiteral("确定")});
  const QString msg = QString::fromUtf8("你的帐号在另一个地方登录,请重新登录!");
  auto told = [&](const QList<FLAlertView*>& alerts) {
    int n = 0;
    for (FLAlertView* alert : alerts)
      n += alert->msgLabel()->text() == msg;
    return n;
  };
  // A screen that shows the reply's message itself.
  bool replied = false;
  UserInfoModel::sharedModel().queryUserDetail([&](const QString& m, ResultStatus) {
    FLAlertView::showAlertTitle(QStringLiteral("提示"), m, {QStringLiteral("确定")});
    replied = true;
  });
  ASSERT_TRUE(Settle::until([&] { return replied; }));
  EXPECT_FALSE(user.isLogin());
  EXPECT_EQ(FLAlertView::alertsOnScreen(), QList<FLAlertView*>{paid});
  EXPECT_EQ(told(FLAlertView::alertsWaiting()), 1);
  Touch::tap(paid->buttons().first());
  advance(0.5);
  EXPECT_EQ(told(FLAlertView::alertsOnScreen()), 1);
  EXPECT_TRUE(FLAlertView::alertsWaiting().isEmpty());
}

// A shake posts the notification only while shaking is on and the boot ad
// has closed.
TEST_F(LaunchTest, ShakeGates) {
  int posted = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, kFLNotificationShakeEvent,
                                                  [&](const Notification&) { ++posted; });
  struct Case {
    bool shakeEnable, bootAdvClosed, posts;
  };
  AppDelegate delegate;
  for (const Case& c : {Case{false, false, false}, Case{true, false, false},
                        Case{false, true, false}, Case{true, true, true}}) {
    FLClient::currentClient().setShakeEnable(c.shakeEnable);
    FLClient::currentClient().setBootAdvClosed(c.bootAdvClosed);
    const int before = posted;
    delegate.motionBegan();
    EXPECT_EQ(posted - before, c.posts ? 1 : 0) << c.shakeEnable << c.bootAdvClosed;
  }
}

// A first launch: the sign-in tip is up at once, under the guide; the
// announcement comes while the guide is up and stays under it. Once the guide
// is closed the announcement is on top of the tip and its cross takes the
// tap; closing it leaves the tip, which then takes the taps.
TEST_F(LaunchTest, FirstLaunchAnnouncementIsOverTheSignInTip) {
  UserDefaults::standard().remove("createtime");
  AppLauncher launcher;
  ASSERT_TRUE(launcher.start({"fernlight"}));
  Window* front = Application::frontWindow();
  ASSERT_NE(front, nullptr);
  NotifViewController& card = NotifViewController::sharedManager();
  ASSERT_TRUE(Settle::until([&] { return card.isViewLoaded() && card.view()->window() == front; }));
  QPointer<GuideView> guide = front->findChild<GuideView*>();
  ASSERT_NE(guide, nullptr);
  QPointer<TipLoginGIFView> tip = front->findChild<TipLoginGIFView*>();
  ASSERT_NE(tip, nullptr);
  Button* close = card.closeButton();
  EXPECT_FALSE(Touch::isVisibleToUser(close)) << "the guide is over the announcement";

  // The last page of the guide, tapped, closes it.
  guide->showScrollView()->setContentOffset(QPointF(3 * Screen::width(), 0));
  ASSERT_TRUE(Touch::tap(front, QPointF(187, 333)));
  advance(1);
  EXPECT_TRUE(!guide || !guide->window());
  const QPointF cross = close->convertPoint(close->bounds().center(), front);
  const QString shots = TestEnv::outputDir() + "/app";
  QDir().mkpath(shots);
  front->grab().save(shots + "/launch-announcement-over-tip.png");
  EXPECT_TRUE(Touch::isVisibleToUser(close));
  View* reached = Touch::hitView(front, cross);
  EXPECT_TRUE(reached && (reached == close || reached->isDescendantOfView(close)))
      << (reached ? reached->metaObject()->className() : "nothing");

  ASSERT_TRUE(Touch::tap(front, cross));
  advance(1);
  front->grab().save(shots + "/launch-sign-in-tip.png");
  EXPECT_FALSE(Touch::isVisibleToUser(close));
  ASSERT_TRUE(tip);  // the tap did not reach it
  EXPECT_TRUE(Touch::isVisibleToUser(tip));
  EXPECT_EQ(Touch::hitView(front, QPointF(36, 47)), tip.data());
  auto* drawer = dynamic_cast<DrawerViewController*>(FLSideMenu::current());
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->popupViewController(), nullptr);
}

// A first launch with a boot ad: the announcement comes over the home while
// the boot ad and the guide are up; the sign-in tip due when the boot ad
// closes waits for the announcement, and comes when its cross is tapped.
TEST_F(LaunchTest, SignInTipDueUnderTheAnnouncementWaitsForIt) {
  UserDefaults::standard().remove("createtime");
  const QUrl picture("http://127.0.0.1:1/images/launch-ad.svg");
  ImageLoader::shared().store(picture, R"(<svg xmlns="http://www.w3.org/2000/svg" width="10"
      height="10"><rect width="10" height="10" fill="red"/></svg>)");
  UserDefaults::standard().set(kUserDefaultsBootAd,
                               QVariantMap{{"imgpath", picture.toString()},
                                           {"isshow", "1"},
                                           {"showtime", "3000"},
                                           {"outlinkurl", "https://example.com/app"}});
  AppLauncher launcher;
  ASSERT_TRUE(launcher.start({"fernlight"}));
  Window* front = Application::frontWindow();
  ASSERT_NE(front, nullptr);
  ASSERT_NE(front->findChild<BootAdvertising*>(), nullptr);
  NotifViewController& card = NotifViewController::sharedManager();
  ASSERT_TRUE(Settle::until([&] { return card.isViewLoaded() && card.view()->window() == front; }));
  advance(5);  // the boot ad closes under the guide
  EXPECT_TRUE(FLClient::currentClient().bootAdvClosed());
  EXPECT_EQ(front->findChild<TipLoginGIFView*>(), nullptr);

  QPointer<GuideView> guide = front->findChild<GuideView*>();
  ASSERT_NE(guide, nullptr);
  guide->showScrollView()->setContentOffset(QPointF(3 * Screen::width(), 0));
  ASSERT_TRUE(Touch::tap(front, QPointF(187, 333)));
  advance(1);
  Button* close = card.closeButton();
  EXPECT_TRUE(Touch::isVisibleToUser(close));
  EXPECT_EQ(front->findChild<TipLoginGIFView*>(), nullptr);
  const QPointF cross = close->convertPoint(close->bounds().center(), front);
  ASSERT_TRUE(Touch::tap(front, cross));
  advance(1);
  EXPECT_FALSE(Touch::isVisibleToUser(close));
  auto* tip = front->findChild<TipLoginGIFView*>();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(Touch::isVisibleToUser(tip));
  EXPECT_EQ(Touch::hitView(front, QPointF(36, 47)), tip);
}

// The announcement: stored and shown once per creation time.
TEST_F(LaunchTest, AnnouncementIsStoredAndDueOncePerCreationTime) {
  UserDefaults::standard().remove("createtime");
  UserDefaults::standard().remove("detail");
  const Announcement good{"1718668800000", "升级维护"};
  EXPECT_TRUE(AppDelegate::storeAnnouncement(good));
  EXPECT_EQ(UserDefaults::standard().string("createtime"), "1718668800000");
  EXPECT_EQ(UserDefaults::standard().string("detail"), "升级维护");
  EXPECT_FALSE(AppDelegate::storeAnnouncement(good));  // the same one again
  EXPECT_TRUE(AppDelegate::storeAnnouncement({"1600000000000", "旧公告"}));
  EXPECT_EQ(UserDefaults::standard().string("detail"), "旧公告");
}

// Links handed to the app: the payment kit's prefix (whatever follows) to the
// payment kit, anything else to the share kit; an empty link is accepted.
TEST_F(LaunchTest, OpenURLRouting) {
  QStringList alipay, share;
  AppLaunchServices::shared().handleAlipayURL = [&](const QUrl& u) {
    alipay << u.toString();
    return true;
  };
  AppLaunchServices::shared().handleShareURL = [&](const QUrl& u) {
    share << u.toString();
    return false;
  };
  EXPECT_EQ(AppDelegate::routeForURL("com.ali.fernlight://safepay/?x=1"),
            AppDelegate::UrlRoute::Alipay);
  EXPECT_EQ(AppDelegate::routeForURL("com.ali.fernlightx:whatever"), AppDelegate::UrlRoute::Alipay);
  EXPECT_EQ(AppDelegate::routeForURL("wx1234://pay"), AppDelegate::UrlRoute::Share);
  EXPECT_EQ(AppDelegate::routeForURL("xcom.ali.fernlight://"), AppDelegate::UrlRoute::Share);
  EXPECT_TRUE(AppDelegate::openURL(QUrl("com.ali.fernlight://safepay/")));
  EXPECT_FALSE(AppDelegate::openURL(QUrl("tencent123://share")));
  EXPECT_TRUE(AppDelegate::openURL(QUrl()));
  EXPECT_EQ(alipay.size(), 1);
  EXPECT_EQ(share.size(), 1);
}

// Going to the background clears the badge, whatever its count.
TEST_F(LaunchTest, BackgroundClearsTheBadge) {
  AppDelegate delegate;
  delegate.setIconBadgeNumber(7);
  delegate.applicationDidEnterBackground();
  EXPECT_EQ(delegate.iconBadgeNumber(), 0);
}

// Without a hook of the test's, the launch starts the desktop's analytics
// stand-in with the kit settings' key, report policy 0, channel "app Store"
// and the app's version, and asks for its online configuration.
TEST_F(LaunchTest, AnalyticsStandInRecordsItsStart) {
  DesktopAnalytics::reset();
  {
    AppLauncher launcher;
    ASSERT_TRUE(launcher.start({"fernlight"}));
    const DesktopAnalytics::Start start = DesktopAnalytics::lastStart();
    EXPECT_TRUE(start.started);
    EXPECT_EQ(start.hasAppKey, !KitSettings::shared().appKey.isEmpty());
    EXPECT_EQ(start.reportPolicy, 0);
    EXPECT_EQ(start.channel, "app Store");
    EXPECT_EQ(start.appVersion, QCoreApplication::applicationVersion());
    EXPECT_TRUE(start.onlineConfigAsked);
  }
  advance(1);
  DesktopAnalytics::reset();
}
