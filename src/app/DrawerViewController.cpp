/*
 * Side-menu container. It keeps the root, left and right screens as child controllers and slides
 * the root screen's view (m_currentView) over the base view. exchange swaps a slot, silencing the
 * old screen and deleting it on a later turn. The root view is placed at the first viewWillAppear,
 * and after that each setRootViewController places it at once. Showing a side puts that side's
 * view behind the current view, animates the current view's offset through
 * layoutCurrentViewWithOffset and lays the cover button over it; hiding reverses this. The pan
 * recognizer drives the same offset by hand and decides on release.
 */
#include "app/DrawerViewController.h"

#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Screen.h"

DrawerViewController::DrawerViewController() {
  m_pan = new PanGestureRecognizer(
      [this](GestureRecognizer* r) { pan(static_cast<PanGestureRecognizer*>(r)); });
  m_pan->shouldBegin = [this](GestureRecognizer* r) { return gestureRecognizerShouldBegin(r); };
  // One full-screen cover button is created here and moved onto whichever view is current; tapping
  // it closes the side.
  m_coverButton = new Button(Screen::bounds());
  m_coverButton->addAction([this](Button*) { hideSideViewController(); });
}

DrawerViewController::~DrawerViewController() {
  // The cover button and the pan recognizer are deleted here only when no view holds them.
  if (!m_coverButton->superview()) delete m_coverButton;
  if (!m_pan->view()) delete m_pan;
  // The global side menu is cleared only while it still points at this container.
  if (FLSideMenu::current() == this) FLSideMenu::setCurrent(nullptr);
}

ViewController* DrawerViewController::rootViewController() const {
  return m_root;
}
ViewController* DrawerViewController::leftViewController() const {
  return m_left;
}
ViewController* DrawerViewController::rightViewController() const {
  return m_right;
}

namespace {

// A screen taken off the container is deleted on a later turn (it may be the
// one whose action replaced it); until then it must not act on what the app
// posts: neither it, nor the screens it holds, nor their views.
void silence(ViewController* screen) {
  QList<const QObject*> roots;
  QList<ViewController*> screens{screen};
  screens << screen->findChildren<ViewController*>();
  for (ViewController* s : screens) {
    roots << s;
    // A view is collected only when it is loaded, so silencing never makes a screen build a view
    // it never showed.
    if (s->isViewLoaded()) roots << s->view();
  }
  NotificationCenter::defaultCenter().removeObserversWithin(roots);
}

}  // namespace

void DrawerViewController::exchange(QPointer<ViewController>& slot, ViewController* controller,
                                    DrawerViewController* parent) {
  // Passing the current controller does nothing; passing null removes the old screen and leaves
  // the slot empty.
  if (slot == controller) return;
  if (slot) {
    ViewController* old = slot;
    silence(old);
    old->removeFromParentViewController();
    // The old view is left in place when it is the current view, because
    // resetCurrentViewToRootViewController still reads its frame and transform before removing it.
    if (old->isViewLoaded() && old->view() != parent->m_currentView)
      old->view()->removeFromSuperview();
    // deleteLater, not delete: the old screen may be running the very action that replaced it.
    old->deleteLater();
  }
  slot = controller;
  if (controller) parent->addChildViewController(controller);
}

void DrawerViewController::setRootViewController(ViewController* controller) {
  if (controller == m_root) return;
  exchange(m_root, controller, this);
  // Before the first appearance (m_isInit) the view is not placed here; viewWillAppear places it.
  if (!m_isInit) resetCurrentViewToRootViewController();
}

void DrawerViewController::setLeftViewController(ViewController* controller) {
  exchange(m_left, controller, this);
}

void DrawerViewController::setRightViewController(ViewController* controller) {
  exchange(m_right, controller, this);
}

void DrawerViewController::setNeedSwipeShowMenu(bool need) {
  m_needSwipe = need;
  // Before the view loads there is no base view, so only the flag is stored.
  if (!m_baseView) return;
  if (need) {
    m_baseView->addGestureRecognizer(m_pan);
  } else {
    m_baseView->removeGestureRecognizer(m_pan);
  }
}

void DrawerViewController::viewDidLoad() {
  m_sideMode = SideMode::None;
  m_baseView = view();
  m_baseView->setBackgroundColor(QColor::fromRgbF(0.5, 0.6, 0.8));
  setNeedSwipeShowMenu(true);
}

void DrawerViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (m_isInit) {
    resetCurrentViewToRootViewController();
    m_isInit = false;
  }
}

bool DrawerViewController::isOnScreen(ViewController* controller) const {
  return controller && controller->isViewLoaded() && controller->view()->superview();
}

void DrawerViewController::resetCurrentViewToRootViewController() {
  if (!m_root) return;
  View* rootView = m_root->view();
  if (m_currentView == rootView) return;
  // The new root view takes over the old view's frame and transform, so a replacement made while a
  // menu is open keeps the same offset and scale. The first placement fills the base view.
  QRectF frame = m_baseView->bounds();
  QTransform transform;
  if (m_currentView) {
    frame = m_currentView->frame();
    transform = m_currentView->transform();
    m_currentView->removeFromSuperview();
  }
  m_currentView = rootView;
  m_baseView->addSubview(rootView);
  rootView->setTransform(transform);
  rootView->setFrame(frame);
  // If a side is showing, the cover button and the shadow move onto the new view.
  if (isOnScreen(m_left) || isOnScreen(m_right)) {
    m_currentView->addSubview(m_coverButton);
    showShadow(showBoundsShadow);
  }
}

void DrawerViewController::willShowLeftViewController() {
  if (m_left && !m_left->view()->superview()) {
    m_left->view()->setFrame(m_baseView->bounds());
    if (m_currentView) {
      // The side view goes just behind the current view, so sliding the current view uncovers it.
      // Opening one side takes the other side's view off the screen.
      m_baseView->insertSubviewBelow(m_left->view(), m_currentView);
    } else {
      m_baseView->insertSubview(m_left->view(), 0);
    }
  }
  if (isOnScreen(m_right)) m_right->view()->removeFromSuperview();
}

void DrawerViewController::willShowRightViewController() {
  if (m_right && !m_right->view()->superview()) {
    m_right->view()->setFrame(m_baseView->bounds());
    if (m_currentView) {
      m_baseView->insertSubviewBelow(m_right->view(), m_currentView);
    } else {
      m_baseView->insertSubview(m_right->view(), 0);
    }
  }
  if (isOnScreen(m_left)) m_left->view()->removeFromSuperview();
}

void DrawerViewController::showLeftViewController(bool animated) {
  if (!m_left || !m_currentView) return;
  willShowLeftViewController();
  const double x = m_currentView->frame().x();
  // Duration scales with the distance left to travel. From x = 0 it is the full 0.35 s; from x =
  // 133.5 with width 267 it is 0.175 s.
  const double duration =
      animated ? animationDuration * std::abs(leftViewShowWidth - x) / leftViewShowWidth : 0;
  QPointer<DrawerViewController> self(this);
  View::animate(
      duration, 0, Curve::EaseInOut,
      [this] {
        layoutCurrentViewWithOffset(leftViewShowWidth);
        m_currentView->addSubview(m_coverButton);
        showShadow(showBoundsShadow);
      },
      [self](bool) {
        // sideMode changes only once the animation has finished.
        if (self) self->m_sideMode = SideMode::Left;
      });
}

void DrawerViewController::showRightViewController(bool animated) {
  if (!m_right || !m_currentView) return;
  willShowRightViewController();
  const double x = m_currentView->frame().x();
  const double duration =
      animated ? animationDuration * std::abs(rightViewShowWidth + x) / rightViewShowWidth : 0;
  QPointer<DrawerViewController> self(this);
  View::animate(
      duration, 0, Curve::EaseInOut,
      [this] {
        layoutCurrentViewWithOffset(-rightViewShowWidth);
        m_currentView->addSubview(m_coverButton);
        showShadow(showBoundsShadow);
      },
      [self](bool) {
        if (self) self->m_sideMode = SideMode::Right;
      });
}

void DrawerViewController::hideSideViewController(bool animated) {
  // Posted even when no side is open and when there is no current view.
  NotificationCenter::defaultCenter().post(kFLNotificationForRootViewShow);
  if (!m_currentView) return;
  showShadow(false);
  const double x = m_currentView->frame().x();
  // The sign of x picks the width. From x = −133.5 with a right width of 267 the duration is 0.175
  // s; from x = 0 it is 0.
  const double width = x > 0 ? leftViewShowWidth : rightViewShowWidth;
  const double duration = animated ? animationDuration * std::abs(x / width) : 0;
  QPointer<DrawerViewController> self(this);
  View::animate(
      duration, 0, Curve::EaseInOut, [this] { layoutCurrentViewWithOffset(0); },
      [self](bool) {
        if (!self) return;
        self->m_coverButton->removeFromSuperview();
        if (self->isOnScreen(self->m_left)) self->m_left->view()->removeFromSuperview();
        if (self->isOnScreen(self->m_right)) self->m_right->view()->removeFromSuperview();
        self->m_sideMode = SideMode::None;
      });
}

void DrawerViewController::showShadow(bool on) {
  if (!m_currentView) return;
  m_currentView->setShadowOpacity(on ? 0.8 : 0);
  if (on) {
    m_currentView->setCornerRadius(4);
    m_currentView->setShadowOffset(QPointF(0, 0));
    m_currentView->setShadowRadius(4);
    QPainterPath path;
    path.addRect(m_currentView->bounds());
    m_currentView->setShadowPath(path);
  }
}

void DrawerViewController::layoutCurrentViewWithOffset(double x) {
  if (!m_currentView) return;
  if (showBoundsShadow) {
    QPainterPath path;
    path.addRect(m_currentView->bounds());
    m_currentView->setShadowPath(path);
  }
  if (rootViewMoveBlock) {
    rootViewMoveBlock(m_currentView, m_baseView->bounds(), x);
    return;
  }
  // The scale drops linearly from 1 at x = 0 to its floor of 0.8 at |x| = 120. For example, x = 60
  // gives 540/600 = 0.9, and x = 267 gives 0.8.
  const double scale = std::max(std::abs(600 - std::abs(x)) / 600, 0.8);
  m_currentView->setTransform(QTransform::fromScale(scale, scale));
  // The phone is held upright here, so width and height are never swapped.
  const double w = m_baseView->frame().width();
  const double h = m_baseView->frame().height();
  // For positive x the left edge sits at x. For negative x the right edge sits at w + x: with w =
  // 320, scale 0.8 and x = −267, left = 64 − 267 = −203 and the width is 256, so the right edge is
  // at 53.
  const double left = x > 0 ? x : w * (1 - scale) + x;
  // Centred vertically: with h = 568 and scale 0.8, top = 56.8 below the base bounds' top.
  const double top = m_baseView->bounds().y() + h * (1 - scale) / 2;
  m_currentView->setFrame(QRectF(left, top, w * scale, h * scale));
}

bool DrawerViewController::gestureRecognizerShouldBegin(GestureRecognizer* recognizer) {
  if (recognizer != m_pan) return true;
  const QPointF velocity = m_pan->velocityInView(m_baseView);
  const QPointF t = m_pan->translationInView(m_baseView);
  // A rightward flick with a velocity of 600 or more does not start the pan.
  if (velocity.x() >= 600) return false;
  // Only mostly horizontal drags begin. A translation of (30, 20) begins; (20, 30) does not; (0,
  // 0) does not.
  if (t.y() == 0) return t.x() != 0;
  return std::abs(t.x()) / std::abs(t.y()) > 1;
}

void DrawerViewController::pan(PanGestureRecognizer* recognizer) {
  if (!m_currentView) return;
  const auto state = recognizer->state();
  const QPointF velocity = recognizer->velocityInView(m_baseView);
  if (state == GestureRecognizer::Began) {
    // Began only records the start and prepares the side behind; the offset does not change until
    // later events.
    m_startPanPoint = m_currentView->frame().topLeft();
    if (m_currentView->frame().x() == 0) showShadow(showBoundsShadow);
    if (velocity.x() > 0) {
      // A rightward start while the right side is open prepares nothing; the clamp below then
      // stops at 0, which closes the side.
      if (m_currentView->frame().x() < 0) return;
      if (m_left && !isOnScreen(m_left)) willShowLeftViewController();
    } else if (velocity.x() < 0 && m_currentView->frame().x() <= 0) {
      if (m_right && !isOnScreen(m_right)) willShowRightViewController();
    }
    return;
  }
  double x = m_startPanPoint.x() + recognizer->translationInView(m_baseView).x();
  // The offset is clamped to [0, leftViewShowWidth] when the left view is on screen, and to 0 when
  // it is not; the right side is handled the same way.
  if (x > 0) {
    x = isOnScreen(m_left) ? std::min(x, leftViewShowWidth) : 0;
  } else if (x < 0) {
    x = isOnScreen(m_right) ? std::max(x, -rightViewShowWidth) : 0;
  }
  if (x != m_currentView->frame().x()) layoutCurrentViewWithOffset(x);
  if (state == GestureRecognizer::Ended) {
    const double now = m_currentView->frame().x();
    if (now != 0) {
      // On release, a side opens only if the last movement went toward it and the view is more
      // than 20 points out. For example, released at 30 while moving right opens the left side;
      // released at 30 while moving left closes it.
      if (m_panMovingRightOrLeft && now > 20) {
        showLeftViewController(true);
      } else if (!m_panMovingRightOrLeft && now < -20) {
        showRightViewController(true);
      } else {
        hideSideViewController();
      }
    } else {
      showShadow(false);
    }
    m_lastPanPoint = QPointF();
    return;
  }
  // The direction is updated only on events that are neither Began nor Ended, and a zero velocity
  // keeps the last direction.
  if (velocity.x() > 0) m_panMovingRightOrLeft = true;
  if (velocity.x() < 0) m_panMovingRightOrLeft = false;
}
