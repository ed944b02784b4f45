#include <gtest/gtest.h>

#include "ShakeTestSupport.h"
#include "core/model/FLNotificationNames.h"
#include "core/net/BaseAPI.h"
#include "home/HomeADCarousel.h"
#include "home/HomeADCollectionViewCell.h"
#include "home/ShakeGame.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Storyboard.h"

namespace {

// A game screen that records the award it was given.
class FakeGame : public ViewController, public ShakeGame {
 public:
  void setAward(const ShakeAdvModelItem& item) override { award = item.tuntablename(); }
  QString award;
};

bool& gamesOn() {
  static bool on = false;
  return on;
}

void registerFakeGames() {
  for (const QString& id : {ShakeHost::kTigerIdentifier, ShakeHost::kNineIdentifier})
    Storyboard::registerScreen(ShakeHost::kGameStoryboard, id, []() -> ViewController* {
      return gamesOn() ? new FakeGame : nullptr;
    });
}

class ShakeFlowTest : public ShakeTest {
 protected:
  void SetUp() override {
    ShakeTest::SetUp();
    // Games that are not built until a test turns them on, whatever an
    // earlier test registered.
    registerFakeGames();
    FLClient::currentClient().setUserGuidStepName(QString());
    NotificationCenter::defaultCenter().addObserver(&observer, kFLNotificationForRootViewShow,
                                                    [this](const Notification&) { ++rootShows; });
  }
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObserver(&observer);
    gamesOn() = false;
    ShakeTest::TearDown();
  }
  static ShakeAwardView* overlay() { return ShakeAwardView::existingShakeAward(); }
  static ShakeResultView* panel() { return overlay() ? overlay()->existingResultView() : nullptr; }
  QObject observer;
  int rootShows = 0;
};

// The gates in order: side menu closed, cards present, a user signed in. A
// guest gets the sign-in-or-register alert and sends nothing; the first shake
// of a signed-in user hides the card's shake hint before the reply.
TEST_F(ShakeFlowTest, GatesBeforeTheRequest) {
  int logins = 0;
  HomeShell::shared().judgeLogin = [&](ViewController*) { return ++logins, false; };
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  FakeSideMenu menu;
  FLSideMenu::setCurrent(&menu);

  menu.mode = SideMode::Left;
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  advance(0.5);
  EXPECT_EQ(shakeRequests(), 0);
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  EXPECT_EQ(overlay(), nullptr);

  menu.mode = SideMode::None;  // a guest now
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  advance(0.5);
  EXPECT_EQ(shakeRequests(), 0);
  ASSERT_EQ(alertTexts(), QStringList{HomeADListViewController::kLoginNeededText});
  FLAlertView* alert = FLAlertView::alertsOnScreen().first();
  ASSERT_EQ(alert->buttons().size(), 2);
  EXPECT_EQ(alert->buttons().at(0)->currentTitle(), "登录");
  EXPECT_EQ(alert->buttons().at(1)->currentTitle(), "注册");
  EXPECT_TRUE(screen->shakedADList().isEmpty());
  Touch::tap(alert->buttons().at(0));
  advance(0.5);
  EXPECT_EQ(logins, 1);
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  advance(0.5);
  Touch::tap(FLAlertView::alertsOnScreen().first()->buttons().at(1));
  advance(0.5);
  EXPECT_EQ(missing, QStringList{"Login/RegisterNav"});
  EXPECT_EQ(shakeRequests(), 0);

  ASSERT_TRUE(signInSandbox());
  HomeADCollectionViewCell* cell = screen->adCollectionView()->cellForItem(0);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->shakeTipImage()->isHidden());
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  const QString advid = screen->adListArray().first().advid();
  EXPECT_EQ(screen->shakedADList(), QStringList{advid});
  EXPECT_TRUE(screen->adCollectionView()->cellForItem(0)->shakeTipImage()->isHidden());
  ASSERT_NE(overlay(), nullptr);
  EXPECT_FALSE(overlay()->isHidden());
  EXPECT_TRUE(waitFor([&] { return shakeRequests() == 1; }));
}

TEST_F(ShakeFlowTest, NoCardsNoShake) {
  sandbox.server.script("/wlp/moprize_618/queryAdvList.do", SandboxServer::success(QVariantList{}));
  ASSERT_TRUE(signInSandbox());
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitFor([&] { return !screen->isLoading(); }));
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  advance(0.5);
  EXPECT_EQ(shakeRequests(), 0);
  EXPECT_EQ(overlay(), nullptr);
}

// How the host stages each reply: style x status x winprize, an unknown
// style, a refusal and a transport failure.
TEST_F(ShakeFlowTest, ReplyDispatch) {
  enum class Staged { Wheel, ErrorEnding, PanelAtOnce, ClosedWithAlert };
  struct Case {
    const char* name;
    QVariantMap reply;
    int httpStatus;
    Staged staged;
    QString text;  // the alert's text, or the refused panel's message
  };
  QVariantMap unknown = shakeReply("7", "0", "3");
  unknown.insert("msg", "请升级到新版本");
  const QList<Case> cases{
      {"wheel", shakeReply("1", "0", "3"), 200, Staged::Wheel, {}},
      {"wheel refused", shakeReply("1", "1", {}), 200, Staged::ErrorEnding,
       "您在该活动的摇奖次数已用完"},
      {"slot machine not built", shakeReply("2", "0", "3"), 200, Staged::PanelAtOnce, {}},
      {"nine-grid not built", shakeReply("3", "0", "3"), 200, Staged::PanelAtOnce, {}},
      {"nine-grid refused", shakeReply("3", "1", {}), 200, Staged::ErrorEnding,
       "您在该活动的摇奖次数已用完"},
      {"winprize past the list", shakeReply("1", "0", "9"), 200, Staged::ErrorEnding,
       "恭喜您摇中了"},
      {"winprize 0", shakeReply("2", "0", "0"), 200, Staged::ErrorEnding, "恭喜您摇中了"},
      {"status 2", shakeReply("1", "2", {}), 200, Staged::ClosedWithAlert,
       "您在该活动的摇奖次数已用完"},
      {"unknown style", unknown, 200, Staged::ClosedWithAlert, "请升级到新版本"},
      {"transport failure", QVariantMap{}, 500, Staged::ClosedWithAlert,
       BaseAPI::kNetworkFailureText},
  };
  HomeADListViewController* screen = openSignedInHome();
  ASSERT_NE(screen, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FLAlertView::dismissNewest();
    advance(0.5);
    ShakeAwardView::destory();
    rootShows = 0;
    sandbox.server.script("/wlp/moprize_618/getShakeData.do",
                          c.httpStatus == 200 ? SandboxServer::json(c.reply)
                                              : HttpResponse{c.httpStatus, "text/plain", "down"});
    ASSERT_TRUE(shakeAndWait(screen));
    ASSERT_NE(overlay(), nullptr);
    switch (c.staged) {
      case Staged::Wheel:
        EXPECT_FALSE(overlay()->isHidden());
        ASSERT_NE(overlay()->existingDisc(), nullptr);
        EXPECT_FALSE(overlay()->existingDisc()->imageCoin()->isHidden());
        EXPECT_EQ(panel(), nullptr);
        advance(8);
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->outcome().kind, ShakeOutcome::Kind::Goods);
        break;
      case Staged::ErrorEnding:
        EXPECT_FALSE(overlay()->isHidden());
        EXPECT_EQ(panel(), nullptr);
        advance(0.45);
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->outcome().kind, ShakeOutcome::Kind::Refused);
        EXPECT_EQ(panel()->getPrizeName()->text(), c.text);
        EXPECT_FALSE(panel()->nextAdv()->isHidden());
        EXPECT_TRUE(panel()->continueShake()->isHidden());
        EXPECT_FALSE(FLClient::currentClient().shakeEnable());
        break;
      case Staged::PanelAtOnce:
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->outcome().kind, ShakeOutcome::Kind::Goods);
        EXPECT_EQ(panel()->getPrizeName()->text(), "代金券");
        break;
      case Staged::ClosedWithAlert:
        EXPECT_TRUE(overlay()->isHidden());
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(rootShows, 1);
        advance(0.3);
        EXPECT_EQ(alertTexts(), QStringList{c.text});
        break;
    }
  }
}

// The sandbox's wheel ad end to end: three played shakes, each staged on
// the wheel and closed, then the refusal after the last chance.
TEST_F(ShakeFlowTest, SandboxWheelAdUntilTheLastChance) {
  HomeADListViewController* screen = openSignedInHome();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->adListArray().first().advid(), "1001");
  for (int shake = 1; shake <= 3; ++shake) {
    SCOPED_TRACE(shake);
    ASSERT_TRUE(shakeAndWait(screen));
    ASSERT_NE(overlay()->existingDisc(), nullptr);
    EXPECT_EQ(overlay()->existingDisc()->remainCountLabel()->text(),
              QString("剩余次数\n%1/3").arg(3 - shake));
    advance(9);
    ASSERT_NE(panel(), nullptr);
    EXPECT_NE(panel()->outcome().kind, ShakeOutcome::Kind::Refused);
    // A coin win names its multiplier once ("50 个 x2倍").
    if (panel()->outcome().kind == ShakeOutcome::Kind::Coins) {
      EXPECT_FALSE(panel()->getPrizeCount()->text().contains("xx"))
          << panel()->getPrizeCount()->text().toStdString();
    }
    Touch::tap(panel(), QPointF(5, 5));
    EXPECT_TRUE(FLClient::currentClient().shakeEnable());
  }
  ASSERT_TRUE(shakeAndWait(screen));
  advance(0.5);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->outcome().kind, ShakeOutcome::Kind::Refused);
  EXPECT_EQ(panel()->getPrizeName()->text(), "您在该活动的摇奖次数已用完,分享后可以再摇一次");
  EXPECT_FALSE(panel()->nextAdv()->isHidden());
  EXPECT_EQ(shakeRequests(), 4);
}

// One shake in flight per card: a second shake before the reply sends
// nothing; "shakeAgainAward" after the result sends the next request.
TEST_F(ShakeFlowTest, OneShakeInFlightPerCard) {
  HomeADListViewController* screen = openSignedInHome();
  ASSERT_NE(screen, nullptr);
  scriptShake(shakeReply("2", "0", "1"));
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
  NotificationCenter::defaultCenter().post(FLLiteralNotifications::kShakeAgainAward);
  ShakeHost* host = screen->shakeHost();
  ASSERT_TRUE(waitFor([&] { return !host->isInFlight(host->currentAdvId()); }));
  advance(0.5);
  EXPECT_EQ(shakeRequests(), 1);
  ASSERT_NE(panel(), nullptr);

  advance(2);
  Touch::tap(panel()->continueShake());
  EXPECT_EQ(panel(), nullptr);
  EXPECT_TRUE(overlay()->isHidden());
  ASSERT_TRUE(
      waitFor([&] { return shakeRequests() == 2 && !host->isInFlight(host->currentAdvId()); }));
}

// A game screen from the registry gets the won award and is dismissed when
// it posts its end: the slot machine 1.2 s later, the nine-grid at once.
TEST_F(ShakeFlowTest, GamesPlugInThroughTheRegistry) {
  registerFakeGames();
  gamesOn() = true;
  HomeADListViewController* screen = openSignedInHome();
  ASSERT_NE(screen, nullptr);
  struct Case {
    QString style;
    const char* end;
    double before, after;
  };
  for (const Case& c : {Case{"2", FLLiteralNotifications::kTigerEnd, 1.1, 0.2},
                        Case{"3", FLLiteralNotifications::kNineEnd, 0, 0.05}}) {
    SCOPED_TRACE(c.style.toStdString());
    scriptShake(shakeReply(c.style, "0", "3"));
    ASSERT_TRUE(shakeAndWait(screen));
    advance(0.5);
    auto* game = dynamic_cast<FakeGame*>(window->rootViewController()->popupViewController());
    EXPECT_TRUE(overlay()->isHidden());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->award, "代金券");
    EXPECT_EQ(panel(), nullptr);
    // Another game's end does nothing.
    const char* other =
        c.style == "2" ? FLLiteralNotifications::kNineEnd : FLLiteralNotifications::kTigerEnd;
    NotificationCenter::defaultCenter().post(QString::fromLatin1(other));
    advance(2);
    EXPECT_EQ(panel(), nullptr);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(c.end));
    if (c.before > 0) {
      advance(c.before);
      EXPECT_EQ(panel(), nullptr);
    }
    advance(c.after);
    ASSERT_NE(panel(), nullptr);
    advance(1);
    EXPECT_EQ(window->rootViewController()->popupViewController(), nullptr);
    EXPECT_FALSE(overlay()->isHidden());
    Touch::tap(panel(), QPointF(5, 5));  // outside the panel: close
    advance(0.5);
  }
}

// The panel's buttons as they reach the home list: next card, the last
// card's alert, close, and the result block that runs once.
TEST_F(ShakeFlowTest, ResultEvents) {
  HomeADListViewController* screen = openSignedInHome();
  ASSERT_NE(screen, nullptr);
  ASSERT_GE(screen->adListArray().size(), 2);
  scriptShake(shakeReply("2", "0", "5", eightAwards(), "2"));
  ASSERT_TRUE(shakeAndWait(screen));
  advance(2);
  ASSERT_NE(panel(), nullptr);
  FLClient::currentClient().setShakeEnable(false);
  Touch::tap(panel()->nextAdvSort());
  advance(1);
  EXPECT_EQ(screen->oldSelectedIndex(), 1);
  EXPECT_EQ(rootShows, 1);
  EXPECT_TRUE(FLClient::currentClient().shakeEnable());
  EXPECT_TRUE(overlay()->isHidden());
  EXPECT_FALSE(overlay()->hasResultBlock());

  // A second kNextAdv without a new block only posts.
  overlay()->handleShakreResultEvent(ShakeResultView::kNextAdv);
  advance(1);
  EXPECT_EQ(screen->oldSelectedIndex(), 1);
  EXPECT_EQ(rootShows, 2);

  // Tap outside the panel: close.
  ASSERT_TRUE(shakeAndWait(screen));
  advance(2);
  Touch::tap(panel(), QPointF(5, 5));
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(rootShows, 3);

  // On the last card the next ad is refused.
  const int last = int(screen->adListArray().size()) - 1;
  screen->adCollectionView()->setContentOffset(
      QPointF(last * screen->adCollectionView()->bounds().width(), 0));
  advance(0.5);
  ASSERT_EQ(screen->oldSelectedIndex(), last);
  screen->switchToNextAdv();
  advance(0.5);
  EXPECT_EQ(alertTexts(), QStringList{HomeADListViewController::kLastPageText});
  EXPECT_EQ(screen->oldSelectedIndex(), last);
}

// Sharing goes through the share service: its defaults report the missing
// pages and turn shaking back on; a successful share earns one more shake;
// QZone without QQ or QZone shows the alert and sends nothing.
TEST_F(ShakeFlowTest, ShareHooks) {
  HomeADListViewController* screen = openSignedInHome();
  ASSERT_NE(screen, nullptr);
  scriptShake(shakeReply("3", "0", "1"));
  auto staged = [&] { return shakeAndWait(screen) && (advance(2), panel() != nullptr); };
  ASSERT_TRUE(staged());
  FLClient::currentClient().setShakeEnable(false);
  Touch::tap(panel()->moreShareButton());
  EXPECT_EQ(missing, QStringList{"Share/UserShareView"});
  EXPECT_TRUE(FLClient::currentClient().shakeEnable());
  EXPECT_EQ(rootShows, 0);

  ASSERT_TRUE(staged());
  FLClient::currentClient().setShakeEnable(false);
  Touch::tap(panel()->sinaShare());
  EXPECT_EQ(missing.last(), "Share/AboutShare");
  EXPECT_TRUE(FLClient::currentClient().shakeEnable());

  ASSERT_TRUE(staged());
  Touch::tap(panel()->qZoneShare());
  advance(0.5);
  EXPECT_EQ(alertTexts(), QStringList{ShakeResultView::kNoQQText});
  EXPECT_NE(panel(), nullptr);  // nothing was sent
  FLAlertView::dismissNewest();
  advance(0.5);

  QStringList shared, granted;
  ShakeShareService& service = ShakeShareService::shared();
  service.isQZoneInstalled = [] { return true; };
  service.shareToPlat = [&](const QStringList& platforms, const QString& text, const Image&,
                            const QString&, const QString&, ViewController* presenter,
                            ShakeShareService::DoneBlock done) {
    shared << platforms;
    EXPECT_EQ(presenter, screen);
    EXPECT_EQ(text, QString());
    done(true);
  };
  service.shareToApp = [&](const QString& advid) { granted << advid; };
  Touch::tap(panel()->qZoneShare());
  EXPECT_EQ(shared, QStringList{"Qzone"});
  EXPECT_EQ(granted, QStringList{screen->adListArray().first().advid()});
}

// "更多分享" on the result opens the picker with its hint line (a share earns
// a shake here); the picture shared is the screen the user left the result
// for, not the picker over it.
TEST_F(ShakeFlowTest, ShareMoreShowsTheHintAndSharesTheScreen) {
  HomeADListViewController* screen = openSignedInHome();
  ASSERT_NE(screen, nullptr);
  scriptShake(shakeReply("3", "0", "1"));
  ASSERT_TRUE(shakeAndWait(screen));
  advance(2);
  ASSERT_NE(panel(), nullptr);
  PickerUnderSheet picker;
  QStringList shared;
  Image picture;
  ShakeShareService& service = ShakeShareService::shared();
  service.showPicker = [&](ShakeShareService::PickerHint hint,
                           ShakeShareService::PickBlock picked) { picker.pick(hint, picked); };
  service.shareToPlat = [&](const QStringList& platforms, const QString&, const Image& p,
                            const QString&, const QString&, ViewController*,
                            ShakeShareService::DoneBlock done) {
    shared << platforms;
    picture = p;
    done(false);
  };
  Touch::tap(panel()->moreShareButton());
  EXPECT_EQ(picker.hints, QList{ShakeShareService::PickerHint::ExtraShake});
  EXPECT_EQ(shared, QStringList{"weiChatTimeLine"});
  ASSERT_FALSE(picture.isNull());
  EXPECT_FALSE(PickerUnderSheet::showsSheet(picture));
}

}  // namespace
