/*
 * Tests the view controller lifecycle order under navigation push and pop, modal presentation and
 * pop-ups, and checks the Storyboard registry. Screen_ writes each lifecycle callback into the
 * shared g_log, and each test compares the log with the order it expects. Animated transitions are
 * finished by advancing the manual clock by the controller's duration. Screens that hide the
 * navigation bar are checked for fitting the content area when pushed and popped.
 */
#include "UiTestSupport.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace {
// Shared by every Screen_ and cleared in SetUp, so each test sees only its own entries.
QStringList g_log;

// Logs "<name> <event>" for load and for each appear and disappear callback.
class Screen_ : public ViewController {
 public:
  explicit Screen_(QString name) : m_name(std::move(name)) {}
  void viewDidLoad() override { g_log << m_name + " load"; }
  void viewWillAppear(bool) override { g_log << m_name + " willAppear"; }
  void viewDidAppear(bool) override { g_log << m_name + " didAppear"; }
  void viewWillDisappear(bool) override { g_log << m_name + " willDisappear"; }
  void viewDidDisappear(bool) override { g_log << m_name + " didDisappear"; }

 private:
  QString m_name;
};
}  // namespace

class ControllerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_log.clear();
  }
};

TEST_F(ControllerTest, NavigationPushAndPopRunTheLifecycleInOrder) {
  auto* nav = new NavigationController(new Screen_("A"));
  window->setRootViewController(nav);
  // Setting the root controller runs load and both appear callbacks at once, with no clock step.
  EXPECT_EQ(g_log, QStringList({"A load", "A willAppear", "A didAppear"}));
  g_log.clear();
  nav->pushViewController(new Screen_("B"), true);
  // In an animated push, B loads and the will-callbacks run at once. The did-callbacks wait for
  // kPushDuration, and mid(3) skips the first three entries.
  EXPECT_EQ(g_log, QStringList({"B load", "A willDisappear", "B willAppear"}));
  advance(NavigationController::kPushDuration);
  EXPECT_EQ(g_log.mid(3), QStringList({"A didDisappear", "B didAppear"}));
  // The top view sits at y 0 inside a container placed at the bar's height.
  EXPECT_EQ(nav->topViewController()->view()->frame().y(), 0);
  EXPECT_EQ(nav->topViewController()->view()->superview()->frame().y(), NavigationBar::kHeight);
  g_log.clear();
  // A pop without animation returns the popped controller and runs all four callbacks at once.
  EXPECT_NE(nav->popViewController(false), nullptr);
  EXPECT_EQ(g_log,
            QStringList({"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}));
  // Only the root is left, so a pop does nothing and returns nullptr.
  EXPECT_EQ(nav->popViewController(false), nullptr);
}

namespace {
// A screen that shows without the navigation bar, hiding it as it appears and
// bringing it back as it goes.
class BarlessScreen : public ViewController {
 public:
  void viewWillAppear(bool) override {
    // Guarded because navigationController() can be null when the screen is not inside a
    // navigation stack.
    if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  }
  void viewWillDisappear(bool) override {
    if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
  }
};
}  // namespace

// A screen that hides the bar as it appears fills the whole content area once
// pushed, and the screen below fills the area left under the bar again after
// the pop, animated or not.
TEST_F(ControllerTest, PushAndPopFitTheScreenToABarHiddenOnAppearance) {
  // Each pass builds a new stack and makes it the root, replacing the one from the previous pass.
  for (const bool animated : {false, true}) {
    SCOPED_TRACE(animated);
    auto* below = new Screen_("A");
    auto* nav = new NavigationController(below);
    window->setRootViewController(nav);
    const QSizeF screen = nav->view()->bounds().size();
    // The height left under the bar is the screen height minus NavigationBar::kHeight.
    const QSizeF underBar(screen.width(), screen.height() - NavigationBar::kHeight);
    EXPECT_EQ(below->view()->bounds().size(), underBar);

    auto* barless = new BarlessScreen;
    nav->pushViewController(barless, animated);
    // The extra 0.1 makes sure the push animation has ended.
    advance(NavigationController::kPushDuration + 0.1);
    EXPECT_EQ(barless->view()->frame(), QRectF(QPointF(0, 0), screen));

    nav->popViewController(animated);
    advance(NavigationController::kPushDuration + 0.1);
    EXPECT_EQ(below->view()->frame(), QRectF(QPointF(0, 0), underBar));
    // After the pop the bar is shown again, so the container moves back down by the bar's height.
    EXPECT_EQ(below->view()->superview()->frame().y(), NavigationBar::kHeight);
  }
}

TEST_F(ControllerTest, ModalPresentationCoversAndDismissalUncovers) {
  auto* root = new Screen_("A");
  window->setRootViewController(root);
  g_log.clear();
  auto* modal = new Screen_("M");
  root->presentViewController(modal, true);
  // 0.35 s is enough for both presentation and dismissal to finish. The covered screen gets
  // didDisappear.
  advance(0.35);
  EXPECT_TRUE(g_log.contains("A didDisappear"));
  EXPECT_TRUE(g_log.contains("M didAppear"));
  EXPECT_EQ(modal->presentingViewController(), root);
  g_log.clear();
  EXPECT_TRUE(modal->dismissViewController(true));
  advance(0.35);
  EXPECT_TRUE(g_log.contains("A didAppear"));
  // Dismissal puts the root's view back directly in the window.
  EXPECT_EQ(root->view()->superview(), window.get());
}

struct PopupCase {
  PopupTransition transition;
  QPointF startOffset;  // where the pop-up comes from, relative to its resting centre
  bool fades;
};

// Runs the pop-up test once for each PopupCase listed below.
class PopupTest : public ControllerTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupTest, PopupComesInByItsTypeAndATapOnTheDimmingDismissesIt) {
  const PopupCase c = GetParam();
  auto* host = new Screen_("H");
  window->setRootViewController(host);
  auto* popup = new Screen_("P");
  popup->view()->setFrame(QRectF(0, 0, 200, 100));
  host->presentPopupViewController(popup, c.transition);
  // The checks below treat 375 by 667 as the window's size, so the rest point is half of each.
  const QPointF rest(187.5, 333.5);
  const QPointF start = popup->view()->presentationFrame().center();
  const bool fromBelow =
      c.transition == PopupTransition::FromBottom || c.transition == PopupTransition::DownAndOut;
  // Only FromBottom and DownAndOut start below the bottom edge, only FromRight starts past the
  // right edge, and only Fade starts fully transparent.
  EXPECT_EQ(start.y() > 667, fromBelow);
  EXPECT_EQ(start.x() > 375, c.transition == PopupTransition::FromRight);
  EXPECT_EQ(popup->view()->presentationAlpha() == 0, c.fades);
  advance(ViewController::kPopupAnimationDuration);
  EXPECT_EQ(popup->view()->presentationFrame().center(), rest);
  EXPECT_EQ(popup->view()->bounds().size(), QSizeF(200, 100));
  EXPECT_TRUE(g_log.contains("P didAppear"));
  // A pop-up leaves its host shown, so the host gets no disappear callbacks.
  EXPECT_FALSE(g_log.contains("H willDisappear"));
  Touch::tap(popup->view());  // on the pop-up itself: stays
  EXPECT_EQ(host->popupViewController(), popup);
  // A tap at (10, 10) lands on the dimming, outside the 200 by 100 pop-up at the centre, and
  // dismisses it after the animation.
  Touch::tap(window.get(), QPointF(10, 10));
  advance(ViewController::kPopupAnimationDuration);
  EXPECT_EQ(host->popupViewController(), nullptr);
  EXPECT_TRUE(g_log.contains("P didDisappear"));
}

INSTANTIATE_TEST_SUITE_P(Transitions, PopupTest,
                         ::testing::Values(PopupCase{PopupTransition::FromBottom, {}, false},
                                           PopupCase{PopupTransition::FromRight, {}, false},
                                           PopupCase{PopupTransition::DownAndOut, {}, false},
                                           PopupCase{PopupTransition::Fade, {}, true}));

TEST_F(ControllerTest, RegistryMakesScreensByStoryboardAndIdentifier) {
  // The factory is kept under the storyboard and identifier pair. instantiate returns a new
  // controller that the caller deletes.
  Storyboard::registerScreen("Login", "LoginNav", [] { return new Screen_("L"); });
  ViewController* made = Storyboard::instantiate("Login", "LoginNav");
  ASSERT_NE(made, nullptr);
  delete made;
  EXPECT_TRUE(Storyboard::hasStoryboard("Login"));
  // Both an unknown identifier and an unknown storyboard give nullptr.
  EXPECT_EQ(Storyboard::instantiate("Login", "Nope"), nullptr);
  EXPECT_EQ(Storyboard::instantiate("Nope", "LoginNav"), nullptr);
}
