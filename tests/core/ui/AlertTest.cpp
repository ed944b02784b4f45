/*
 * Tests FLAlertView on the UiTest fixture, whose window holds the alerts and whose advance moves
 * time forward in seconds. An alert is shown through showAlertTitle, autoRemoveAlert,
 * showOutcomeAlert, or initWithTitle followed by showWithSuperView. It fades in and out over kFade
 * and is listed by alertsOnScreen while it is up. An ordinary alert replaces the one on screen
 * without running that one's callback. An outcome alert stays until the user closes it, and later
 * alerts wait in alertsWaiting until the one before has gone. However an alert leaves, its closed
 * block runs once on a later turn, and the alert is deleted unless it was shown with
 * PopupOwnership::Caller.
 */
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/ViewController.h"

using AlertTest = UiTest;

// A window at the alert level exists, yet the alert must go on the fixture's window.
TEST_F(AlertTest, ShowsOnTheFrontWindowAndAButtonCallsBackThenGoes) {
  Window alertLevel;
  alertLevel.setWindowLevel(Window::LevelAlert);
  int pressed = -1;
  QPointer<FLAlertView> alert = FLAlertView::showAlertTitle(
      QString::fromUtf8("提示"), QString::fromUtf8("确定删除吗?"),
      {QString::fromUtf8("取消"), QString::fromUtf8("确定")}, [&](int i) { pressed = i; });
  EXPECT_EQ(alert->superview(), window.get());  // not the alert-level window
  EXPECT_EQ(alert->titleLabel()->text(), QString::fromUtf8("提示"));
  // 200 is the box height for a message that needs no extra room.
  EXPECT_EQ(alert->backHLayout(), 200);
  // Waits for the fade-in to finish before tapping.
  advance(FLAlertView::kFade);
  Touch::tap(alert->buttons().at(1));
  EXPECT_EQ(pressed, 1);
  // The alert leaves alertsOnScreen at the tap, before its fade-out ends. The QPointer becomes
  // null only after that fade, once the alert has been deleted.
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  advance(FLAlertView::kFade);
  EXPECT_TRUE(alert.isNull());  // faded out, removed and deleted
}

// This alert is never shown, so the test deletes it itself.
TEST_F(AlertTest, ButtonsAreCentredInEqualSlots) {
  auto* alert = new FLAlertView;
  // buttonY's frame is set before initWithTitle, which lays the buttons across its 300-point
  // width. Three slots of 100 put the centres at 50, 150 and 250.
  alert->buttonY()->setFrame(QRectF(0, 0, 300, 50));
  int pressed = -1;
  alert->initWithTitle("t", "m", {"a", "b", "c"}, [&](int i) { pressed = i; });
  const auto buttons = alert->buttons();
  ASSERT_EQ(buttons.size(), 3);
  EXPECT_EQ(buttons[0]->frame().center().x(), 50);
  EXPECT_EQ(buttons[1]->frame().center().x(), 150);
  EXPECT_EQ(buttons[2]->frame().center().x(), 250);
  // Each button takes the size of the "jcxq_105_c" image.
  EXPECT_EQ(buttons[0]->frame().size(), Image::named("jcxq_105_c").size());
  buttons[2]->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_EQ(pressed, 2);
  // An index past the three buttons must change nothing.
  alert->convertButtonToGrayAtIndex(7);  // ignored
  delete alert;
}

TEST_F(AlertTest, BoxGrowsWithTheMessageBeyondEightyTwoPoints) {
  const QFont font = Fonts::system(15);
  // hightChangedByText gives the extra height a text needs beyond an area 240 points wide and 82
  // high at this font, so a short text gives 0.
  EXPECT_EQ(FLAlertView::hightChangedByText("short", QSizeF(240, 82), font), 0);
  QString longText;
  for (int i = 0; i < 12; ++i)
    longText += QString::fromUtf8("这是一条很长的提示消息，");
  FLAlertView* alert = FLAlertView::showAlertTitle("t", longText, {"ok"});
  const double grow = FLAlertView::hightChangedByText(longText, QSizeF(240, 82), font);
  EXPECT_GT(grow, 0);
  // The layout height and the background view both grow from 200 by that same amount.
  EXPECT_EQ(alert->backHLayout(), 200 + grow);
  EXPECT_EQ(alert->backgroundView()->frame().height(), 200 + grow);
}

// The second alert replaces the first on screen, and the first one's callback never runs.
TEST_F(AlertTest, NewAlertReplacesTheOneUpWithoutItsCallback) {
  bool firstCalled = false;
  FLAlertView* first =
      FLAlertView::showAlertTitle("1", "a", {"ok"}, [&](int) { firstCalled = true; });
  FLAlertView* second = FLAlertView::showAlertTitle("2", "b", {"ok"});
  advance(0.3);
  EXPECT_FALSE(firstCalled);
  EXPECT_EQ(FLAlertView::alertsOnScreen(), QList<FLAlertView*>{second});
  Q_UNUSED(first);
}

// Whichever way an alert goes, its closed block runs once, on the next turn
// (never inside the call that shows the alert replacing it), after a pressed
// button's callback.
TEST_F(AlertTest, EveryWayOutRunsTheClosedBlockOnce) {
  struct Case {
    const char* name;
    std::function<void(FLAlertView*)> close;
  };
  const Case cases[] = {
      {"button", [](FLAlertView* a) { Touch::tap(a->buttons().at(0)); }},
      {"tap outside", [](FLAlertView* a) { Touch::tap(a, QPointF(5, 5)); }},
      {"next alert", [](FLAlertView*) { FLAlertView::showAlertTitle("2", "b", {"ok"}); }},
      {"automatic removal", [](FLAlertView* a) { a->setAutoRemoveDelay(1); }},
      {"dismissed twice",
       [](FLAlertView* a) {
         a->dismiss();
         a->dismiss();
       }},
  };
  // closed is set after the alert shows, and the 0.3 s lets it finish fading in before the case
  // closes it. The check right after closing proves the closed block is deferred. The 1.5 s covers
  // the one-second automatic removal plus the fade. Only the button case runs the callback, and it
  // runs before closed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList events;
    FLAlertView* alert =
        FLAlertView::showAlertTitle("1", "a", {"ok"}, [&](int) { events << "callback"; });
    alert->closed = [&] { events << "closed"; };
    advance(0.3);
    c.close(alert);
    EXPECT_FALSE(events.contains("closed")) << "told while still going";
    advance(1.5);
    const QStringList expected =
        std::string(c.name) == "button" ? QStringList{"callback", "closed"} : QStringList{"closed"};
    EXPECT_EQ(events, expected);
    // Clears whatever a case leaves up, such as the replacing alert, so the next case starts with
    // an empty screen.
    while (!FLAlertView::alertsOnScreen().isEmpty()) {
      FLAlertView::dismissNewest();
      advance(0.3);
    }
  }
}

// With no buttons, only taps can close this alert.
TEST_F(AlertTest, TapsInsideTheBoxStayAndOnItsEdgeOrOutsideDismiss) {
  FLAlertView* alert = FLAlertView::showAlertTitle("t", "m", {});
  advance(0.3);
  const QRectF box = alert->backgroundView()->frame();
  Touch::tap(alert, box.center());
  EXPECT_EQ(FLAlertView::alertsOnScreen().size(), 1);
  // A point on the box's left edge counts as outside and dismisses.
  Touch::tap(alert, QPointF(box.left(), box.center().y()));  // on the edge
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  FLAlertView::showAlertTitle("t", "m", {});
  // The tap goes to the window at (5, 5), well outside the box.
  Touch::tap(window.get(), QPointF(5, 5));
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
}

TEST_F(AlertTest, AutomaticRemovalAndItsCancel) {
  // The 2-second removal leaves the alert up at 1.9 s and gone by 2.1 s.
  FLAlertView::autoRemoveAlert("t", "m", 2.0);
  advance(1.9);
  EXPECT_EQ(FLAlertView::alertsOnScreen().size(), 1);
  advance(0.2);
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());

  FLAlertView* alert = FLAlertView::autoRemoveAlert("t", "m", 2.0);
  alert->showCancelButton();
  EXPECT_FALSE(alert->cancelbutton()->isHidden());
  // dismiss hides the cancel button again and withdraws the pending automatic removal, leaving
  // nothing queued on the main queue.
  alert->dismiss();
  EXPECT_TRUE(alert->cancelbutton()->isHidden());
  EXPECT_EQ(MainQueue::main().pendingCount(), 0);
}

// The sign-out of these messages happens where their reply arrives; the
// alert shows them like any other text and leaves the user as it finds him.
TEST_F(AlertTest, SessionEndingMessagesOnlyShow) {
  for (const char* msg : {"你的帐号在另一个地方登录,请重新登录!", "该用户不存在!"}) {
    // The shared user is signed in before each message. The second alert replaces the first, so
    // one alert stays on screen.
    UserInfoItem::sharedUser().setSign("s1");
    FLAlertView* alert = FLAlertView::showAlertTitle(
        QString::fromUtf8("提示"), QString::fromUtf8(msg), {QString::fromUtf8("确定")});
    EXPECT_TRUE(UserInfoItem::sharedUser().isLogin()) << msg;
    EXPECT_EQ(alert->msgLabel()->text(), QString::fromUtf8(msg));
    EXPECT_EQ(FLAlertView::alertsOnScreen().size(), 1);
  }
  // Resets the shared user for later tests.
  UserInfoItem::sharedUser().logout();
}

TEST_F(AlertTest, DismissedTwiceItIsFreedOnceAndAKeptAlertShowsAgain) {
  // Dismissing twice must free the alert only once. The extra 0.05 s lets the fade-out and the
  // deletion finish.
  QPointer<FLAlertView> owned = FLAlertView::showAlertTitle("t", "m", {"ok"});
  advance(FLAlertView::kFade);
  owned->dismiss();
  owned->dismiss();
  advance(FLAlertView::kFade + 0.05);
  EXPECT_TRUE(owned.isNull());

  // With PopupOwnership::Caller and no superview, the alert goes on the fixture's window.
  // Dismissing only removes it from the window, so it can be shown again and the test deletes it
  // at the end.
  auto* kept = new FLAlertView;
  QPointer<FLAlertView> guard = kept;
  kept->initWithTitle("t", "m", {"ok"}, {});
  kept->showWithSuperView(nullptr, PopupOwnership::Caller);
  EXPECT_EQ(kept->superview(), window.get());
  advance(FLAlertView::kFade);
  kept->dismiss();
  advance(FLAlertView::kFade + 0.05);
  ASSERT_FALSE(guard.isNull());
  EXPECT_EQ(kept->superview(), nullptr);
  kept->showWithSuperView(nullptr, PopupOwnership::Caller);
  advance(FLAlertView::kFade);
  // Shown again, it fades fully back in and is the only alert up.
  EXPECT_DOUBLE_EQ(kept->presentationAlpha(), 1);
  EXPECT_EQ(FLAlertView::alertsOnScreen(), QList<FLAlertView*>{kept});
  kept->dismiss();
  advance(FLAlertView::kFade + 0.05);
  delete kept;
}

// An alert shown in a given view with the default ownership is deleted after its fade-out.
TEST_F(AlertTest, AlertInAGivenViewIsFreedWhenDismissed) {
  auto* holder = new View(QRectF(0, 0, 375, 667));
  window->addSubview(holder);
  auto* alert = new FLAlertView;
  QPointer<FLAlertView> guard = alert;
  alert->initWithTitle("t", "m", {}, {});
  alert->showWithSuperView(holder);
  EXPECT_EQ(alert->superview(), holder);
  advance(FLAlertView::kFade);
  alert->dismiss();
  advance(FLAlertView::kFade + 0.05);
  EXPECT_TRUE(guard.isNull());
}

namespace {
// A screen asking something as it loads (a permission, a refusal).
class AskingScreen : public ViewController {
 protected:
  // Shows an alert while the screen loads. The callback captures this, so the screen must outlive
  // the tap.
  void viewDidLoad() override {
    view()->setBackgroundColor(Qt::white);
    FLAlertView::showAlertTitle(QString(), QString::fromUtf8("访问当前位置被拒绝"),
                                {QString::fromUtf8("确定")}, [this](int) { ++answers; });
  }

 public:
  int answers = 0;
};
}  // namespace

// An alert raised while a presented screen loads shows above that screen, and
// above the window's pop-ups, and takes the tap.
TEST_F(AlertTest, AnAlertRaisedAsAPresentedScreenLoadsShowsAboveIt) {
  // A translucent pop-up added to the front and a presented screen both cover the window. The
  // alert must still be visible and take the tap.
  auto* root = new ViewController;
  window->setRootViewController(root);
  auto* popup = new View(window->bounds());
  popup->setBackgroundColor(QColor(0, 0, 0, 77));
  Application::addViewToFront(popup);
  auto* screen = new AskingScreen;
  root->presentViewController(screen, true);
  // 0.5 s lets the presentation and viewDidLoad run.
  advance(0.5);
  const QList<FLAlertView*> alerts = FLAlertView::alertsOnScreen();
  ASSERT_EQ(alerts.size(), 1);
  // value(0) gives null when there are no buttons, which the next assertion catches.
  Button* ok = alerts.first()->buttons().value(0);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(Touch::isVisibleToUser(alerts.first()->msgLabel()));
  EXPECT_TRUE(Touch::isVisibleToUser(ok));
  Touch::tap(ok);
  EXPECT_EQ(screen->answers, 1);
  // Removes the pop-up so it does not cover later tests.
  popup->removeFromSuperview();
}

namespace {
// Collects each alert's message in list order, so tests can compare the screen and the queue as
// text.
QStringList messagesOf(const QList<FLAlertView*>& alerts) {
  QStringList out;
  for (FLAlertView* a : alerts)
    out << a->msgLabel()->text();
  return out;
}
}  // namespace

// An outcome takes an ordinary alert's place, then stays until the user
// closes it: later alerts, outcomes too, wait in turn; each comes when the one
// before has gone, its automatic removal counted from then, and every callback
// runs. Once nothing waits, alerts replace each other again.
TEST_F(AlertTest, AnOutcomeStaysAndLaterAlertsComeInTurn) {
  QStringList calls;
  auto note = [&](const QString& who) {
    return [&calls, who](int i) { calls << who + QString::number(i); };
  };
  // "before" is on screen when the outcome "paid" replaces it, so "before" never reaches calls.
  FLAlertView::showAlertTitle("t", "before", {"ok"}, note("before"));
  QPointer<FLAlertView> paid =
      FLAlertView::showOutcomeAlert("t", "paid", {"ok", "back"}, note("paid"));
  EXPECT_EQ(messagesOf(FLAlertView::alertsOnScreen()), QStringList{"paid"});

  // dismissNewest does not close an outcome, so the four alerts shown next all wait behind it in
  // order. The 5 s pass without notice's 2-second removal starting, because notice has not shown
  // yet.
  FLAlertView::dismissNewest();
  FLAlertView::showAlertTitle("t", "rate us", {"no", "yes"}, note("rate"));
  FLAlertView::autoRemoveAlert("t", "notice", 2);
  FLAlertView::showOutcomeAlert("t", "pending", {"ok"}, note("pending"));
  FLAlertView::showAlertTitle("t", "reload failed", {"ok"}, note("reload"));
  advance(5);
  ASSERT_EQ(FLAlertView::alertsOnScreen(), QList<FLAlertView*>{paid});
  EXPECT_TRUE(Touch::isVisibleToUser(paid->msgLabel()));
  EXPECT_EQ(messagesOf(FLAlertView::alertsWaiting()),
            (QStringList{"rate us", "notice", "pending", "reload failed"}));

  // Closing the outcome with its second button runs its callback with 1 and brings up the first
  // waiting alert.
  Touch::tap(paid->buttons().at(1));
  advance(FLAlertView::kFade);
  ASSERT_EQ(messagesOf(FLAlertView::alertsOnScreen()), QStringList{"rate us"});
  FLAlertView* rate = FLAlertView::alertsOnScreen().first();
  EXPECT_TRUE(Touch::isVisibleToUser(rate->msgLabel()));
  Touch::tap(rate->buttons().at(1));
  // notice's removal is counted from when it showed: it is still up at 1.9 s and gone by 2.1 s,
  // and the pending outcome follows it.
  advance(1.9);
  EXPECT_EQ(messagesOf(FLAlertView::alertsOnScreen()), QStringList{"notice"});
  advance(0.2);
  ASSERT_EQ(messagesOf(FLAlertView::alertsOnScreen()), QStringList{"pending"});
  FLAlertView* pending = FLAlertView::alertsOnScreen().first();
  EXPECT_TRUE(pending->isOutcome());
  // The pending outcome also stays, so "last" waits behind it.
  FLAlertView::dismissNewest();
  FLAlertView::showAlertTitle("t", "last", {"ok"}, note("last"));
  advance(FLAlertView::kFade);
  ASSERT_EQ(FLAlertView::alertsOnScreen(), QList<FLAlertView*>{pending});
  // A tap outside the box closes it without its callback.
  Touch::tap(pending, QPointF(5, 5));
  advance(FLAlertView::kFade);
  ASSERT_EQ(messagesOf(FLAlertView::alertsOnScreen()), QStringList{"reload failed"});
  Touch::tap(FLAlertView::alertsOnScreen().first()->buttons().at(0));
  advance(FLAlertView::kFade);
  EXPECT_EQ(messagesOf(FLAlertView::alertsOnScreen()), QStringList{"last"});
  EXPECT_TRUE(FLAlertView::alertsWaiting().isEmpty());

  // The queue is empty now, so "next" replaces "last" without running its callback. calls
  // therefore holds paid1, rate1 and reload0, and nothing from before, pending or last.
  FLAlertView::showAlertTitle("t", "next", {"ok"}, note("next"));
  advance(FLAlertView::kFade);
  EXPECT_EQ(messagesOf(FLAlertView::alertsOnScreen()), QStringList{"next"});
  EXPECT_EQ(calls, (QStringList{"paid1", "rate1", "reload0"}));
  FLAlertView::dismissNewest();
}

// A waiting alert that goes before its turn (dismissed, deleted by its owner,
// or its window gone) never shows; its closed block still runs, and it is
// freed unless its caller keeps it.
TEST_F(AlertTest, AWaitingAlertThatGoesBeforeItsTurnNeverShows) {
  // The outcome holds the screen, so the three alerts shown next all wait.
  FLAlertView* paid = FLAlertView::showOutcomeAlert("t", "paid", {"ok"});
  QStringList closed;
  QPointer<FLAlertView> dismissed = FLAlertView::showAlertTitle("t", "dismissed", {"ok"});
  dismissed->closed = [&] { closed << "dismissed"; };
  auto* kept = new FLAlertView;
  QPointer<FLAlertView> keptGuard = kept;
  kept->initWithTitle("t", "kept", {"ok"}, {});
  kept->showWithSuperView(nullptr, PopupOwnership::Caller);
  auto* deleted = new FLAlertView;
  deleted->initWithTitle("t", "deleted", {"ok"}, {});
  deleted->showWithSuperView(nullptr, PopupOwnership::Caller);
  EXPECT_EQ(FLAlertView::alertsWaiting().size(), 3);

  // A dismissed waiting alert runs its closed block and is freed. The kept one is not freed, and
  // the deleted one leaves the queue, so the queue ends empty.
  dismissed->dismiss();
  kept->dismiss();
  delete deleted;
  advance(FLAlertView::kFade);
  EXPECT_EQ(closed, QStringList{"dismissed"});
  EXPECT_TRUE(dismissed.isNull());
  ASSERT_FALSE(keptGuard.isNull());
  EXPECT_TRUE(FLAlertView::alertsWaiting().isEmpty());
  // With the queue emptied, closing the outcome leaves nothing to show.
  Touch::tap(paid->buttons().at(0));
  advance(FLAlertView::kFade);
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  // kept had Caller ownership, so the test frees it.
  delete kept;

  // An outcome on a window in front of this one; the window closes with it
  // and the alert waiting behind it.
  auto front = std::make_unique<Window>();
  front->makeKeyAndVisible();
  // Once front is the key visible window, the outcome goes on it rather than on the fixture's
  // window.
  QPointer<FLAlertView> onFront = FLAlertView::showOutcomeAlert("t", "paid", {"ok"});
  EXPECT_EQ(onFront->superview(), front.get());
  QPointer<FLAlertView> behind = FLAlertView::showAlertTitle("t", "behind", {"ok"});
  behind->closed = [&] { closed << "behind"; };
  // Destroying the front window deletes its outcome and the alert waiting behind it, and the
  // waiting alert's closed block still runs.
  front.reset();
  advance(FLAlertView::kFade);
  EXPECT_TRUE(onFront.isNull());
  EXPECT_TRUE(behind.isNull());
  EXPECT_EQ(closed, (QStringList{"dismissed", "behind"}));
  EXPECT_TRUE(FLAlertView::alertsWaiting().isEmpty());
  // Nothing holds this window's alerts back.
  FLAlertView* next = FLAlertView::showAlertTitle("t", "next", {"ok"});
  EXPECT_EQ(next->superview(), window.get());
  EXPECT_EQ(FLAlertView::alertsOnScreen(), QList<FLAlertView*>{next});
}
