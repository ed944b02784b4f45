/*
 * Keeps a stack of view controllers shown in a content view under a NavigationBar. Push and pop
 * update m_stack, then, once the view is loaded, send appearance calls when visible, re-read the
 * content bounds, place the views and have the bar show the new top's navigation item; animated
 * moves slide over kPushDuration and end the transitions in the completion. The bar lays out the
 * item's left button, right buttons and title, and every live bar shares the background and shadow
 * images held in file statics.
 */
#include "platform/ui/NavigationController.h"

#include <QPainter>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {
Image& appearanceBackground() {
  static Image image;
  return image;
}
Image& appearanceShadow() {
  static Image image;
  return image;
}
// Guarded pointers let a destroyed bar read as null and be skipped when the shared appearance
// changes.
QList<QPointer<NavigationBar>>& allBars() {
  static QList<QPointer<NavigationBar>> bars;
  return bars;
}
}  // namespace

NavigationBar::NavigationBar(const QRectF& frame) : View(frame) {
  // Starts inset 60 points per side in the 44-point row under the status bar; layoutSubviews
  // resets it.
  m_title = new Label(QRectF(60, kStatusBarHeight, frame.width() - 120, 44));
  m_title->setFont(Fonts::boldSystem(17));
  m_title->setTextAlignment(Qt::AlignCenter);
  m_title->setTextColor(m_titleColor);
  addSubview(m_title);
  allBars() << this;
}

void NavigationBar::setBarTintColor(const QColor& color) {
  m_barTint = color;
  update();
}

void NavigationBar::setTintColor(const QColor& color) {
  m_tint = color;
  update();
}

void NavigationBar::setTranslucent(bool translucent) {
  m_translucent = translucent;
  update();
}

void NavigationBar::setTitleColor(const QColor& color) {
  m_titleColor = color;
  m_title->setTextColor(color);
}

void NavigationBar::setAppearanceBackgroundImage(const Image& image) {
  appearanceBackground() = image;
  for (auto& b : allBars()) {
    if (b) b->update();
  }
}

void NavigationBar::setAppearanceShadowImage(const Image& image) {
  appearanceShadow() = image;
  for (auto& b : allBars()) {
    if (b) b->update();
  }
}

void NavigationBar::draw(QPainter& painter, const QRectF& rect) {
  QColor fill = m_barTint;
  // Translucent bars paint their tint at 94% opacity; a shared background image goes over that
  // fill.
  if (m_translucent) fill.setAlphaF(0.94);
  painter.fillRect(rect, fill);
  if (!appearanceBackground().isNull()) appearanceBackground().draw(painter, rect);
  // A half-point line along the bottom: the shared shadow image if set, else black at alpha 60.
  const QRectF shadow(rect.left(), rect.bottom() - 0.5, rect.width(), 0.5);
  if (!appearanceShadow().isNull()) {
    appearanceShadow().draw(painter, shadow);
  } else {
    painter.fillRect(shadow, QColor(0, 0, 0, 60));
  }
}

void NavigationBar::showItem(NavigationItem* item) {
  // The old item is disconnected so its changes stop rebuilding this bar; views are removed only
  // while this bar is still their parent.
  if (m_item) m_item->disconnect(this);
  for (auto& v : m_shown) {
    if (v && v->superview() == this) v->removeFromSuperview();
  }
  m_shown.clear();
  m_item = item;
  if (item) connect(item, &NavigationItem::changed, this, [this] { showItem(m_item); });
  layoutSubviews();
}

void NavigationBar::layoutSubviews() {
  const double w = bounds().width();
  const double barTop = kStatusBarHeight;
  const double barH = bounds().height() - barTop;
  double left = 8, right = w - 8;
  if (!m_item) {
    m_title->setText(QString());
    return;
  }
  // Left item from x=8, right items packed leftwards from w-8, 4 points apart, each centred
  // vertically in the row.
  if (View* l = m_item->leftBarButtonItem()) {
    const QSizeF s = l->bounds().size();
    l->setFrame(QRectF(left, barTop + (barH - s.height()) / 2, s.width(), s.height()));
    addSubview(l);
    m_shown << l;
    left += s.width() + 4;
  }
  for (View* r : m_item->rightBarButtonItems()) {
    const QSizeF s = r->bounds().size();
    right -= s.width();
    r->setFrame(QRectF(right, barTop + (barH - s.height()) / 2, s.width(), s.height()));
    addSubview(r);
    m_shown << r;
    right -= 4;
  }
  // The wider margin is used on both sides to keep the title centred: w 320, a 40-wide left item
  // gives left 52, a 30-wide right item gives w-right 42, so the title spans 52 to 268.
  const double side = std::max(left, w - right);
  if (View* t = m_item->titleView()) {
    m_title->setHidden(true);
    const QSizeF s = t->bounds().size();
    // A custom title view keeps its size and is centred in the bar row.
    t->setCenter(QPointF(w / 2, barTop + barH / 2));
    t->setBoundsSize(s);
    addSubview(t);
    m_shown << t;
  } else {
    m_title->setHidden(false);
    m_title->setText(m_item->title());
    m_title->setFrame(QRectF(side, barTop, std::max(0.0, w - 2 * side), barH));
  }
}

NavigationController::NavigationController(ViewController* root) {
  if (root) setRootViewController(root);
}

void NavigationController::loadView() {
  auto* v = new View(Screen::bounds());
  v->setBackgroundColor(Qt::white);
  setView(v);
  // The content view sits under the bar and resizes with the container; showTop then places the
  // top screen in it.
  m_content = new View(contentFrame());
  m_content->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  v->addSubview(m_content);
  m_bar = new NavigationBar(QRectF(0, 0, v->bounds().width(), NavigationBar::kHeight));
  m_bar->setAutoresizingMask(View::FlexibleWidth);
  v->addSubview(m_bar);
  showTop();
}

QRectF NavigationController::contentFrame() const {
  // Before the content view has a parent, the screen bounds are used.
  const QRectF b =
      m_content && m_content->superview() ? m_content->superview()->bounds() : Screen::bounds();
  if (m_barHidden) return b;
  return b.adjusted(0, NavigationBar::kHeight, 0, 0);
}

QRectF NavigationController::childViewFrame() const {
  // Child views get the content area's size at the origin, so a screen's view fits under the bar
  // when it loads.
  return QRectF(QPointF(0, 0), m_content ? m_content->bounds().size() : contentFrame().size());
}

NavigationBar* NavigationController::navigationBar() {
  // Calling view() loads the view if needed, so m_bar exists on return.
  view();
  return m_bar;
}

QList<ViewController*> NavigationController::viewControllers() const {
  QList<ViewController*> out;
  // Controllers deleted elsewhere are left out.
  for (const auto& c : m_stack) {
    if (c) out << c;
  }
  return out;
}

ViewController* NavigationController::topViewController() const {
  const auto list = viewControllers();
  return list.isEmpty() ? nullptr : list.last();
}

void NavigationController::setRootViewController(ViewController* root) {
  // Every stacked controller but root has its view removed and is deleted later; root is kept even
  // if already stacked.
  for (auto& c : m_stack) {
    if (c && c != root) {
      if (c->isViewLoaded()) c->view()->removeFromSuperview();
      c->deleteLater();
    }
  }
  m_stack.clear();
  if (!root) return;
  addChildViewController(root);
  m_stack << root;
  if (isViewLoaded()) showTop();
}

void NavigationController::showTop() {
  ViewController* top = topViewController();
  // Nothing is shown before loadView has made m_content.
  if (!top || !m_content) return;
  View* v = top->view();
  v->setFrame(m_content->bounds());
  v->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  m_content->addSubview(v);
  m_bar->showItem(top->navigationItem());
}

void NavigationController::pushViewController(ViewController* controller, bool animated) {
  if (!controller) return;
  ViewController* old = topViewController();
  addChildViewController(controller);
  m_stack << controller;
  // Before the view loads only the stack changes; loadView's showTop shows the top later.
  if (!isViewLoaded()) return;
  View* nv = controller->view();
  const bool visible = isVisible();
  if (old && visible) old->beginAppearanceTransition(false, animated);
  if (visible) controller->beginAppearanceTransition(true, animated);
  // Measured after the appearance calls: a screen may hide or show the bar in
  // them, which resizes the content area.
  const QRectF area = m_content->bounds();
  // Animated, the new view starts one width to the right and slides in while the old one moves 30%
  // of the width left.
  nv->setFrame(animated ? area.translated(area.width(), 0) : area);
  nv->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  m_content->addSubview(nv);
  m_bar->showItem(controller->navigationItem());
  QPointer<ViewController> gone(old), shown(controller);
  // The old controller stays on the stack; only its view is removed. Transitions end only where
  // they began, when visible.
  auto finish = [gone, shown, visible](bool) {
    if (gone && gone->isViewLoaded()) gone->view()->removeFromSuperview();
    if (gone && visible) gone->endAppearanceTransition();
    if (shown && visible) shown->endAppearanceTransition();
  };
  if (animated) {
    View* ov = old && old->isViewLoaded() ? old->view() : nullptr;
    View::animate(
        kPushDuration, 0, Curve::EaseInOut,
        [nv, ov, area] {
          nv->setFrame(area);
          if (ov) ov->setFrame(area.translated(-area.width() * 0.3, 0));
        },
        finish);
  } else {
    finish(true);
  }
}

ViewController* NavigationController::popViewController(bool animated) {
  if (viewControllers().size() <= 1) return nullptr;
  ViewController* popped = topViewController();
  m_stack.removeLast();
  ViewController* below = topViewController();
  if (!isViewLoaded()) {
    // Unloaded, the popped controller leaves its parent at once, with no appearance calls.
    popped->removeFromParentViewController();
    popped->deleteLater();
    return popped;
  }
  const bool visible = isVisible();
  if (visible) {
    popped->beginAppearanceTransition(false, animated);
    below->beginAppearanceTransition(true, animated);
  }
  // After the appearance calls, which may hide or show the bar.
  const QRectF area = m_content->bounds();
  View* bv = below->view();
  // The screen below starts 30% of a width to the left, under the popped view, which slides out to
  // the right.
  bv->setFrame(animated ? area.translated(-area.width() * 0.3, 0) : area);
  m_content->insertSubviewBelow(bv, popped->view());
  m_bar->showItem(below->navigationItem());
  QPointer<ViewController> gone(popped), shown(below);
  auto finish = [gone, shown, visible](bool) {
    // After the animation, the popped controller loses its view, ends its transition, leaves its
    // parent and is deleted later.
    if (gone) {
      gone->view()->removeFromSuperview();
      if (visible) gone->endAppearanceTransition();
      gone->removeFromParentViewController();
      gone->deleteLater();
    }
    if (shown && visible) shown->endAppearanceTransition();
  };
  if (animated) {
    View* pv = popped->view();
    View::animate(
        kPushDuration, 0, Curve::EaseInOut,
        [pv, bv, area] {
          pv->setFrame(area.translated(area.width(), 0));
          bv->setFrame(area);
        },
        finish);
  } else {
    finish(true);
  }
  return popped;
}

void NavigationController::popToRootViewController(bool animated) {
  // Screens between root and top go at once, without appearance calls, then the top pops: stack
  // A,B,C,D drops C then B, leaving A,D, and pops D.
  while (viewControllers().size() > 2) {
    ViewController* c = m_stack.takeAt(m_stack.size() - 2);
    c->removeFromParentViewController();
    c->deleteLater();
  }
  popViewController(animated);
}

void NavigationController::setNavigationBarHidden(bool hidden) {
  m_barHidden = hidden;
  if (!isViewLoaded()) return;
  m_bar->setHidden(hidden);
  // Resizing the content view resizes the top screen's view through its flexible autoresizing
  // mask.
  m_content->setFrame(contentFrame());
}

// The navigation controller's own appearance reaches its top screen through
// the view tree; nothing more to do here.
void NavigationController::viewWillAppear(bool) {}
void NavigationController::viewDidAppear(bool) {}
void NavigationController::viewWillDisappear(bool) {}
void NavigationController::viewDidDisappear(bool) {}
