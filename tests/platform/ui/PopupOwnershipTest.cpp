/*
 * Checks who frees a pop-up and when. When the caller does not pass PopupOwnership::Caller, the
 * host deletes the pop-up once its dismissal animation ends. With Caller, the pop-up stays alive
 * and has no parent, so it can be shown again. Card counts the live instances in g_alive, and
 * SetUp resets it to zero, so a leak leaves the count above zero and a second delete takes it
 * below. Each test moves the animation clock by kDuration, or by a part of it plus a small margin,
 * so it can check states during and after the animation. Application::addViewToFront, a host
 * deleted while its pop-up is up, and the ProgressHUD view are covered with the same checks.
 */
#include <QPointer>

#include "UiTestSupport.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"

namespace {
// Counts the pop-up screens alive, so a leak or a second delete shows.
int g_alive = 0;

class Card : public ViewController {
 public:
  Card() { ++g_alive; }
  ~Card() override { --g_alive; }
  // Gives each card a 200 x 100 view. The tests check that this view is kept or dropped, and never
  // look at what it draws.
  void loadView() override { setView(new View(QRectF(0, 0, 200, 100))); }
};

constexpr double kDuration = ViewController::kPopupAnimationDuration;
}  // namespace

class PopupOwnershipTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_alive = 0;
    // Each test gets a fresh host that is the window's root, and advance(0) lets it settle before
    // a pop-up is presented.
    host = newHost();
  }
  ViewController* newHost() {
    auto* h = new ViewController;
    window->setRootViewController(h);
    advance(0);
    return h;
  }
  ViewController* host = nullptr;
};

TEST_F(PopupOwnershipTest, PresentedPopupIsDeletedWhenItsDismissalAnimationEnds) {
  // A QPointer turns null when the card is deleted, so isNull() shows that the host freed it.
  QPointer<ViewController> popup = new Card;
  int dismissed = 0;
  host->presentPopupViewController(popup, PopupTransition::FromBottom, [&] { ++dismissed; });
  advance(kDuration);
  popup->dismissPopupViewController(PopupTransition::FromBottom);
  // Halfway through the dismissal, the card is still alive and the completion has not run yet.
  advance(kDuration / 2);
  ASSERT_FALSE(popup.isNull());  // still going out
  EXPECT_EQ(dismissed, 0);
  advance(kDuration / 2 + 0.05);
  EXPECT_TRUE(popup.isNull());
  EXPECT_EQ(g_alive, 0);
  EXPECT_EQ(dismissed, 1);
  EXPECT_TRUE(host->view()->subviews().isEmpty());  // the dimming went too
}

TEST_F(PopupOwnershipTest, PopupTheCallerKeepsSurvivesAndShowsAgain) {
  // A card on the stack must be shown with Caller ownership, because the host must not delete it.
  Card popup;
  host->presentPopupViewController(&popup, PopupTransition::Fade, {}, PopupOwnership::Caller);
  advance(kDuration);
  host->dismissPopupViewController(PopupTransition::Fade);
  advance(kDuration + 0.05);
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(popup.view()->superview(), nullptr);
  EXPECT_EQ(popup.parent(), nullptr);  // not taken over by the host

  host->presentPopupViewController(&popup, PopupTransition::FromRight, {}, PopupOwnership::Caller);
  advance(kDuration);
  EXPECT_EQ(host->popupViewController(), &popup);
  EXPECT_DOUBLE_EQ(popup.view()->presentationAlpha(), 1);  // not left faded out
  // The card ends centred in the 375 x 667 window, at (187.5, 333.5), even after a Fade dismissal
  // before this showing.
  EXPECT_EQ(popup.view()->presentationFrame().center(), QPointF(187.5, 333.5));
  popup.dismissPopupViewController(PopupTransition::FromRight);
  advance(kDuration + 0.05);
  EXPECT_EQ(g_alive, 1);
}

// Three dismissals are asked for while the card is still coming in. The card must still be freed
// only once, and the completion must run only once.
TEST_F(PopupOwnershipTest, RepeatedDismissalAndDismissalWhileComingInAreHarmless) {
  QPointer<ViewController> popup = new Card;
  int dismissed = 0;
  host->presentPopupViewController(popup, PopupTransition::FromBottom, [&] { ++dismissed; });
  advance(0.1);  // still coming in
  popup->dismissPopupViewController(PopupTransition::DownAndOut);
  popup->dismissPopupViewController(PopupTransition::DownAndOut);
  host->dismissPopupViewController(PopupTransition::Fade);
  advance(kDuration + 0.05);
  EXPECT_TRUE(popup.isNull());
  EXPECT_EQ(g_alive, 0);
  EXPECT_EQ(dismissed, 1);
  host->dismissPopupViewController(PopupTransition::Fade);  // nothing up
  advance(kDuration);
  EXPECT_TRUE(host->view()->subviews().isEmpty());
}

TEST_F(PopupOwnershipTest, ShownAgainWhileGoingOutItStaysAndANewOneReplacesTheOld) {
  QPointer<ViewController> popup = new Card;
  host->presentPopupViewController(popup, PopupTransition::FromRight);
  advance(kDuration);
  host->dismissPopupViewController(PopupTransition::Fade);
  advance(0.1);
  // Presenting the card again while it is going out cancels its freeing. Only one dimming view
  // stays on the host.
  host->presentPopupViewController(popup, PopupTransition::FromBottom);
  advance(kDuration + 0.05);
  ASSERT_FALSE(popup.isNull());
  EXPECT_EQ(host->popupViewController(), popup);
  EXPECT_NE(popup->view()->superview(), nullptr);
  EXPECT_DOUBLE_EQ(popup->view()->presentationAlpha(), 1);
  EXPECT_EQ(host->view()->subviews().size(), 1);  // one dimming, the old one gone

  QPointer<ViewController> next = new Card;
  // A new pop-up replaces the shown one. The old one fades out and is freed, so only the new card
  // stays counted.
  host->presentPopupViewController(next, PopupTransition::Fade);
  advance(kDuration + 0.05);
  EXPECT_TRUE(popup.isNull());  // faded out and freed
  EXPECT_EQ(host->popupViewController(), next);
  EXPECT_EQ(g_alive, 1);
}

struct HostGoneCase {
  PopupOwnership ownership;
  bool goingOut;  // the host goes during the dismissal animation
};

class PopupHostGoneTest : public PopupOwnershipTest,
                          public ::testing::WithParamInterface<HostGoneCase> {};

// In all four ownership and timing cases, deleting the host drops the completion. A card owned by
// the host dies with it, and a card kept by the caller is left unparented and can be shown again.
TEST_P(PopupHostGoneTest, HostDeletedWhilePopupIsUp) {
  const HostGoneCase c = GetParam();
  auto* card = new Card;
  QPointer<ViewController> popup = card;
  int dismissed = 0;
  host->presentPopupViewController(
      card, PopupTransition::FromBottom, [&] { ++dismissed; }, c.ownership);
  // In the goingOut cases, the card is first fully shown and then its dismissal starts. In the
  // other cases it is still coming in when the host is deleted.
  advance(c.goingOut ? kDuration : 0.1);
  if (c.goingOut) host->dismissPopupViewController(PopupTransition::FromBottom);
  advance(0.1);
  View* popupView = card->view();
  delete host;
  advance(kDuration + 0.05);
  EXPECT_EQ(dismissed, 0);  // its host is gone
  if (c.ownership == PopupOwnership::Host) {
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(g_alive, 0);
    return;
  }
  ASSERT_FALSE(popup.isNull());
  EXPECT_EQ(card->view(), popupView);  // its view was kept, not rebuilt
  EXPECT_EQ(popupView->superview(), nullptr);
  // A second host can present the kept card. The test then deletes it by hand, which brings the
  // count back to zero.
  ViewController* other = newHost();
  other->presentPopupViewController(card, PopupTransition::Fade, {}, PopupOwnership::Caller);
  advance(kDuration);
  EXPECT_EQ(other->popupViewController(), card);
  other->dismissPopupViewController(PopupTransition::Fade);
  advance(kDuration + 0.05);
  delete card;
  EXPECT_EQ(g_alive, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupHostGoneTest,
                         ::testing::Values(HostGoneCase{PopupOwnership::Host, false},
                                           HostGoneCase{PopupOwnership::Host, true},
                                           HostGoneCase{PopupOwnership::Caller, false},
                                           HostGoneCase{PopupOwnership::Caller, true}));

// Deleting a kept card while it is up clears the host's pop-up and removes the dimming. The tap
// and the dismissal that follow must find nothing left to act on.
TEST_F(PopupOwnershipTest, KeptPopupDeletedWhileUpTakesTheDimmingWithIt) {
  auto* card = new Card;
  host->presentPopupViewController(card, PopupTransition::Fade, {}, PopupOwnership::Caller);
  advance(0.1);
  delete card;
  EXPECT_EQ(host->popupViewController(), nullptr);
  advance(kDuration);
  EXPECT_TRUE(host->view()->subviews().isEmpty());
  Touch::tap(window.get(), QPointF(10, 10));  // no dimming left to answer
  host->dismissPopupViewController(PopupTransition::Fade);
  advance(kDuration);
}

TEST_F(PopupOwnershipTest, FrontWindowFreesItsPopupsWhenTheyCloseUnlessTheCallerKeepsThem) {
  // The alert-level window stays alive for the whole test, and frontWindow still returns the test
  // window.
  Window alertLevel;
  alertLevel.setWindowLevel(Window::LevelAlert);
  EXPECT_EQ(Application::frontWindow(), window.get());

  // Without Caller, a front view taken off its window is freed on the next turn. Putting it back
  // before that turn keeps it, and closing it twice still frees it only once.
  QPointer<View> owned = new View(QRectF(0, 0, 100, 100));
  ASSERT_TRUE(Application::addViewToFront(owned));
  EXPECT_EQ(owned->superview(), window.get());
  owned->removeFromSuperview();
  window->addSubview(owned);  // taken off and put straight back: shown afresh
  advance(0);
  ASSERT_FALSE(owned.isNull());
  owned->removeFromSuperview();
  owned->removeFromSuperview();  // closed twice
  advance(0);
  EXPECT_TRUE(owned.isNull());

  auto* kept = new View(QRectF(0, 0, 100, 100));
  QPointer<View> keptGuard = kept;
  // With Caller, taking the view off its window leaves it alive, and it can be added again. Only
  // dispose() frees it.
  ASSERT_TRUE(Application::addViewToFront(kept, PopupOwnership::Caller));
  kept->removeFromSuperview();
  advance(0);
  ASSERT_FALSE(keptGuard.isNull());
  ASSERT_TRUE(Application::addViewToFront(kept, PopupOwnership::Caller));
  EXPECT_EQ(kept->superview(), window.get());
  kept->dispose();
  advance(0);
  EXPECT_TRUE(keptGuard.isNull());
}

// The view is closed and then disposed, and it must still be freed only once. Resetting the window
// frees its owned view at once. With no front window, addViewToFront fails: it frees a view it
// would own, and leaves a kept view to its owner.
TEST_F(PopupOwnershipTest, OwnedViewPopupIsFreedOnceWithItsWindowOrWithoutAFrontWindow) {
  QPointer<View> onWindow = new View(QRectF(0, 0, 50, 50));
  Application::addViewToFront(onWindow);
  onWindow->removeFromSuperview();
  onWindow->dispose();  // closed, and freed by hand as well
  advance(0);
  EXPECT_TRUE(onWindow.isNull());

  onWindow = new View(QRectF(0, 0, 50, 50));
  Application::addViewToFront(onWindow);
  window.reset();
  EXPECT_TRUE(onWindow.isNull());
  advance(0);

  EXPECT_EQ(Application::frontWindow(), nullptr);
  QPointer<View> nowhere = new View(QRectF(0, 0, 50, 50));
  EXPECT_FALSE(Application::addViewToFront(nowhere));
  advance(0);
  EXPECT_TRUE(nowhere.isNull());
  View kept(QRectF(0, 0, 50, 50));
  EXPECT_FALSE(Application::addViewToFront(&kept, PopupOwnership::Caller));
  advance(0);  // still here for its owner
}

// A dismissal followed by a showing in the same turn reuses the HUD view. Once a turn passes after
// a dismissal, the view is freed, and the next showing builds a new one.
TEST_F(PopupOwnershipTest, ProgressHudIsFreedWhenDismissedAndBuiltAnewForTheNextShowing) {
  ProgressHUD::show();
  QPointer<View> hud = ProgressHUD::hudView();
  ASSERT_FALSE(hud.isNull());
  ProgressHUD::dismiss();
  ProgressHUD::showWithStatus("a");  // same turn: the same view comes back
  EXPECT_EQ(ProgressHUD::hudView(), hud.data());
  ProgressHUD::dismiss();
  ProgressHUD::dismiss();
  advance(0);
  EXPECT_TRUE(hud.isNull());
  ProgressHUD::showWithStatus("b");
  ASSERT_TRUE(ProgressHUD::isVisible());
  EXPECT_EQ(ProgressHUD::status(), "b");
  ProgressHUD::dismiss();
  advance(0);
}
