#pragma once

#include <QPointer>
#include <functional>

#include "core/ui/FLSideMenu.h"
#include "platform/ui/ViewController.h"

class Button;
class GestureRecognizer;
class PanGestureRecognizer;

// The side-menu container, the window's root: the root screen in front and
// the left menu behind it. Opening the menu slides the root screen right and
// shrinks it (to 0.8 at the app's 250 points); a tap on it or a horizontal pan
// closes it again. sideMode() says which side shows; during an animation it
// still holds the side it started from.
class DrawerViewController : public ViewController, public FLSideMenu {
  Q_OBJECT
 public:
  DrawerViewController();
  ~DrawerViewController() override;

  ViewController* rootViewController() const;
  void setRootViewController(ViewController* controller);
  ViewController* leftViewController() const;
  void setLeftViewController(ViewController* controller);
  ViewController* rightViewController() const;
  void setRightViewController(ViewController* controller);

  double leftViewShowWidth = 267;
  double rightViewShowWidth = 267;
  double animationDuration = 0.35;
  bool showBoundsShadow = true;
  bool needSwipeShowMenu() const { return m_needSwipe; }
  void setNeedSwipeShowMenu(bool need);
  SideMode sideMode() const override { return m_sideMode; }
  // When set, replaces the built-in placement of the root screen.
  std::function<void(View* view, const QRectF& containerBounds, double x)> rootViewMoveBlock;

  void showLeftViewController(bool animated) override;
  void showRightViewController(bool animated);
  void hideSideViewController(bool animated) override;
  void hideSideViewController() { hideSideViewController(true); }
  void showShadow(bool on);
  void willShowLeftViewController();
  void willShowRightViewController();
  void layoutCurrentViewWithOffset(double x);
  bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer);
  void pan(PanGestureRecognizer* recognizer);

  View* currentView() const { return m_currentView; }
  Button* coverButton() const { return m_coverButton; }
  PanGestureRecognizer* panGestureRecognizer() const { return m_pan; }

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void resetCurrentViewToRootViewController();
  static void exchange(QPointer<ViewController>& slot, ViewController* controller,
                       DrawerViewController* parent);
  bool isOnScreen(ViewController* controller) const;

  QPointer<ViewController> m_root;
  QPointer<ViewController> m_left;
  QPointer<ViewController> m_right;
  bool m_needSwipe = true;
  SideMode m_sideMode = SideMode::None;
  View* m_baseView = nullptr;
  QPointer<View> m_currentView;
  PanGestureRecognizer* m_pan = nullptr;
  QPointF m_startPanPoint;
  QPointF m_lastPanPoint;
  bool m_panMovingRightOrLeft = false;
  Button* m_coverButton = nullptr;
  bool m_isInit = true;
};
