#include <QLineEdit>
#include <QTest>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

// What is on top of the window as screens are presented and dismissed: the
// window's overlays, alerts and the HUD stay above every screen, whatever
// order they were added in.
namespace {

// A dimmed, window-sized view with a button in its middle, as pop-ups,
// alerts and the shake view are.
struct Layer {
  ~Layer() { delete view; }
  View* view = nullptr;
  Button* button = nullptr;
  int taps = 0;
};

Layer* makeLayer(WindowLevel level, const QString& title) {
  auto* layer = new Layer;
  layer->view = new View(Screen::bounds());
  layer->view->setBackgroundColor(QColor(0, 0, 0, 77));
  layer->view->setWindowLevel(level);
  layer->button = new Button(QRectF(100, 300, 175, 44));
  layer->button->setBackgroundColor(Qt::white);
  layer->button->setTitle(title);
  layer->button->setTitleColor(Qt::black);
  layer->button->addAction([layer](Button*) { ++layer->taps; });
  layer->view->addSubview(layer->button);
  return layer;
}

// A screen with one button at the top.
class ButtonScreen : public ViewController {
 public:
  std::function<void(ButtonScreen*)> onTap;
  std::function<void(ButtonScreen*)> onLoad;
  Button* button = nullptr;

 protected:
  void viewDidLoad() override {
    view()->setBackgroundColor(Qt::white);
    button = new Button(QRectF(20, 40, 120, 44));
    button->setBackgroundColor(Qt::blue);
    button->setTitle("go");
    button->addAction([this](Button*) {
      if (onTap) onTap(this);
    });
    view()->addSubview(button);
    if (onLoad) onLoad(this);
  }
};

class WindowLevelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = new ButtonScreen;
    root->onTap = [this](ButtonScreen* self) {
      presented = new ButtonScreen;
      presented->onLoad = presentedLoads;
      presented->onTap = [](ButtonScreen* p) { p->dismissViewController(true); };
      self->presentViewController(presented, true);
    };
    window->setRootViewController(root);
  }
  // Opens the presented screen and closes it again, by taps.
  void openAndClose() {
    ASSERT_TRUE(Touch::tap(root->button));
    advance(0.5);
    ASSERT_TRUE(Touch::isVisibleToUser(presented->button));
    ASSERT_TRUE(Touch::tap(presented->button));
    advance(0.5);
    ASSERT_TRUE(Touch::isVisibleToUser(root->button));
  }
  ButtonScreen* root = nullptr;
  QPointer<ButtonScreen> presented;
  std::function<void(ButtonScreen*)> presentedLoads;
};

// The shake view is put on the window once and shown when the phone shakes:
// after a screen has been presented and dismissed it still shows on top.
TEST_F(WindowLevelTest, AnOverlayAddedOnceStaysAboveScreensPresentedAndDismissed) {
  std::unique_ptr<Layer> overlay(makeLayer(WindowLevel::Screens, "wheel"));
  ASSERT_TRUE(Application::addViewToFront(overlay->view, PopupOwnership::Caller));
  EXPECT_EQ(overlay->view->windowLevel(), WindowLevel::Overlays);
  overlay->view->setHidden(true);

  openAndClose();
  openAndClose();
  overlay->view->setHidden(false);
  EXPECT_TRUE(Touch::isVisibleToUser(overlay->button));
  EXPECT_FALSE(Touch::isVisibleToUser(root->button));
  EXPECT_TRUE(Touch::tap(overlay->button));
  EXPECT_EQ(overlay->taps, 1);

  // Shown while a screen is presented, it is above that screen too.
  overlay->view->setHidden(true);
  ASSERT_TRUE(Touch::tap(root->button));
  advance(0.5);
  overlay->view->setHidden(false);
  EXPECT_TRUE(Touch::isVisibleToUser(overlay->button));
  EXPECT_EQ(Touch::hitView(window.get(), QPointF(187, 322)), overlay->button);
}

// An alert raised while a presented screen loads (a permission question, a
// refusal) shows above that screen, and its button takes the tap.
TEST_F(WindowLevelTest, AnAlertRaisedWhileAPresentedScreenLoadsShowsAboveIt) {
  std::unique_ptr<Layer> alert(makeLayer(WindowLevel::Alerts, "OK"));
  presentedLoads = [&alert](ButtonScreen*) {
    Application::addViewToFront(alert->view, PopupOwnership::Caller);
  };
  ASSERT_TRUE(Touch::tap(root->button));
  advance(0.5);
  ASSERT_TRUE(presented);
  EXPECT_EQ(alert->view->windowLevel(), WindowLevel::Alerts);
  EXPECT_TRUE(Touch::isVisibleToUser(alert->button));
  EXPECT_FALSE(Touch::isVisibleToUser(presented->button));
  EXPECT_TRUE(Touch::tap(window.get(), QPointF(187, 322)));
  EXPECT_EQ(alert->taps, 1);
  alert->view->setHidden(true);
  EXPECT_TRUE(Touch::isVisibleToUser(presented->button));
}

// Levels order the window whatever order their views came in: screens, then
// overlays, alerts and the HUD; raising a view moves it within its level only.
TEST_F(WindowLevelTest, LevelsOrderTheWindowWhateverTheOrderViewsCameIn) {
  std::unique_ptr<Layer> hud(makeLayer(WindowLevel::ProgressHUD, "hud"));
  std::unique_ptr<Layer> alert(makeLayer(WindowLevel::Alerts, "alert"));
  std::unique_ptr<Layer> overlay(makeLayer(WindowLevel::Overlays, "overlay"));
  window->addSubview(hud->view);
  window->addSubview(alert->view);
  window->addSubview(overlay->view);
  Touch::tap(root->button);  // covered: nothing opens
  advance(0.5);
  EXPECT_FALSE(presented);
  EXPECT_EQ(Touch::hitView(window.get(), QPointF(187, 322)), hud->button);

  hud->view->setHidden(true);
  window->bringSubviewToFront(overlay->view);
  EXPECT_EQ(Touch::hitView(window.get(), QPointF(187, 322)), alert->button);
  alert->view->setHidden(true);
  EXPECT_TRUE(Touch::isVisibleToUser(overlay->button));
  // A screen put on the window now still goes under the overlay.
  root->presentViewController(new ButtonScreen, false);
  EXPECT_TRUE(Touch::isVisibleToUser(overlay->button));
  overlay->view->setHidden(true);
  EXPECT_TRUE(Touch::isVisibleToUser(root->presentedViewController()->view()));
}

}  // namespace

// A HUD without a mask lets every touch through while it shows: a press on a
// text field beside its box reaches the field's own input (Qt's line edit,
// which takes the press from the platform directly) and gives it the keyboard;
// a HUD with a mask takes the press.
TEST_F(WindowLevelTest, AHudWithoutAMaskLetsAPressReachATextField) {
  auto* field = new TextField(QRectF(20, 100, 335, 40));
  window->addSubview(field);
  const QPoint point(60, 120);
  for (const auto mask : {ProgressHUD::MaskType::None, ProgressHUD::MaskType::Clear}) {
    SCOPED_TRACE(mask == ProgressHUD::MaskType::None ? "no mask" : "clear mask");
    window->setFocus();
    ProgressHUD::showWithMaskType(mask);
    advance(0.1);
    // The press goes where the platform sends it: to the widget under the point.
    QWidget* under = window->childAt(point);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(window.get(), point));
    EXPECT_EQ(window->focusWidget() == field->lineEdit(), mask == ProgressHUD::MaskType::None);
    ProgressHUD::dismiss();
    advance(1);
  }
}
