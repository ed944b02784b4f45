/*
 * Builds a view tree on widgets. Each view keeps a model geometry (center, size, transform, alpha,
 * background) and a separate presentation copy that animations drive; applyPresentation turns the
 * presentation values, plus any running layer animations, into the widget's rounded geometry and
 * its graphics effect. The bounds origin shifts where children sit and where draw() paints.
 * Subview order is the widget stacking order, and a window sorts its children by level. A size
 * change moves and stretches children by their autoresizing masks, and a removed view can delete
 * itself on a later turn.
 */
#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "platform/MainQueue.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ViewAnimationPrivate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewEffect.h"
#include "platform/ui/Window.h"

// The presentation copy starts equal to the model, so applyPresentation places the widget at the
// frame at once; the background is left to paintEvent.
View::View(const QRectF& frame) {
  setAttribute(Qt::WA_NoSystemBackground);
  m_center = frame.center();
  m_size = frame.size();
  m_presCenter = m_center;
  m_presSize = m_size;
  applyPresentation();
}

// Recognizer entries that are already null are skipped.
View::~View() {
  for (auto& r : m_recognizers) {
    if (r) r->detach();
  }
}

QRectF View::frame() const {
  // The frame is the bounding box of the size rect transformed about its own center; e.g. a 100x50
  // view scaled by 2 has a 200x100 frame around the same center.
  const QRectF r(m_center - QPointF(m_size.width() / 2, m_size.height() / 2), m_size);
  if (m_transform.isIdentity()) return r;
  const QPointF c = r.center();
  const QTransform t = QTransform::fromTranslate(-c.x(), -c.y()) * m_transform *
                       QTransform::fromTranslate(c.x(), c.y());
  return t.mapRect(r);
}

void View::setFrame(const QRectF& frame) {
  QSizeF size = frame.size();
  // Only a pure scale (no shear or rotation, no zero factor) is divided back out: a 200x100 frame
  // with scale 2 gives size 100x50. Any other transform takes the frame size as the bounds size.
  if (!m_transform.isIdentity() && m_transform.m12() == 0 && m_transform.m21() == 0 &&
      m_transform.m11() != 0 && m_transform.m22() != 0) {
    size =
        QSizeF(frame.width() / qAbs(m_transform.m11()), frame.height() / qAbs(m_transform.m22()));
  }
  setCenter(frame.center());
  setBoundsSize(size);
}

void View::setBoundsOrigin(const QPointF& origin) {
  if (origin == m_boundsOrigin) return;
  m_boundsOrigin = origin;
  // Children's widget positions subtract this origin, so each child is placed again.
  placeChildren();
  update();
}

void View::setBoundsSize(const QSizeF& size) {
  const QSizeF old = m_size;
  m_size = size;
  // When animateProp does not take the change, any running size animation stops and the
  // presentation jumps to the new value.
  if (!animateProp(Prop::Size, m_presSize, size)) {
    stopProp(Prop::Size);
    m_presSize = size;
    applyPresentation();
  }
  // Reported against the model size, even while the presentation still animates toward it.
  if (old != size) didChangeSize(old);
}

void View::setCenter(const QPointF& center) {
  m_center = center;
  if (!animateProp(Prop::Center, m_presCenter, center)) {
    stopProp(Prop::Center);
    m_presCenter = center;
    applyPresentation();
  }
}

void View::setTransform(const QTransform& transform) {
  m_transform = transform;
  if (!animateProp(Prop::Transform, QVariant::fromValue(m_presTransform),
                   QVariant::fromValue(transform))) {
    stopProp(Prop::Transform);
    m_presTransform = transform;
    applyPresentation();
  }
}

void View::setAlpha(double alpha) {
  // Clamped first; e.g. 1.5 is stored as 1.
  alpha = std::clamp(alpha, 0.0, 1.0);
  m_alpha = alpha;
  if (!animateProp(Prop::Alpha, m_presAlpha, alpha)) {
    stopProp(Prop::Alpha);
    m_presAlpha = alpha;
    applyPresentation();
  }
}

void View::setHidden(bool hidden) {
  m_hidden = hidden;
  // Without a parent the flag is only stored; attachTo applies it later.
  if (parentWidget()) QWidget::setVisible(!hidden);
}

void View::setBackgroundColor(const QColor& color) {
  // An invalid color becomes transparent, which paintEvent then skips filling.
  m_background = color.isValid() ? color : QColor(Qt::transparent);
  if (!animateProp(Prop::Background, m_presBackground, m_background)) {
    stopProp(Prop::Background);
    m_presBackground = m_background;
    update();
  }
}

void View::setCornerRadius(double radius) {
  m_cornerRadius = radius;
  updateMask();
  applyEffect();
  update();
}

void View::setMasksToBounds(bool masks) {
  m_masksToBounds = masks;
  updateMask();
}

void View::setBorderWidth(double width) {
  m_borderWidth = width;
  update();
}

void View::setBorderColor(const QColor& color) {
  m_borderColor = color;
  update();
}

void View::setShadowOpacity(double opacity) {
  m_shadowOpacity = opacity;
  applyEffect();
}

void View::setShadowColor(const QColor& color) {
  m_shadowColor = color;
  applyEffect();
}

void View::setShadowOffset(const QPointF& offset) {
  m_shadowOffset = offset;
  applyEffect();
}

void View::setShadowRadius(double radius) {
  m_shadowRadius = radius;
  applyEffect();
}

void View::setShadowPath(const QPainterPath& path) {
  m_shadowPath = path;
  applyEffect();
}

// Depth first: this view, then each subview's subtree in stacking order; the first match wins.
View* View::viewWithTag(int tag) {
  if (m_tag == tag) return this;
  for (View* v : subviews()) {
    if (View* hit = v->viewWithTag(tag)) return hit;
  }
  return nullptr;
}

void View::setUserInteractionEnabled(bool enabled) {
  m_interaction = enabled;
}

View* View::superview() const {
  return qobject_cast<View*>(parentWidget());
}

QList<View*> View::subviews() const {
  QList<View*> out;
  // Only View children, in child order; hitTest treats the last one as the front-most.
  for (QObject* o : children()) {
    if (auto* v = qobject_cast<View*>(o)) out << v;
  }
  return out;
}

// After reparenting, the presentation is applied in the new parent's coordinates and the stored
// hidden flag is applied again, since a reparented widget is not shown by itself.
void View::attachTo(View* parent) {
  setParent(parent);
  applyPresentation();
  QWidget::setVisible(!m_hidden);
}

void View::addSubview(View* view) {
  if (!view || view == this) return;
  // A view that is already a subview here is only brought to the front; no tree change is
  // reported.
  if (view->superview() == this) {
    view->raise();
    subviewsReordered();
    return;
  }
  const bool moved = view->superview() != nullptr;
  // Detaching from another parent reports that tree change and may schedule the deletion check;
  // attaching again within the same turn lets the view survive it.
  if (moved) view->removeFromSuperview();
  view->attachTo(this);
  view->raise();
  subviewsReordered();
  view->treeChanged();
}

void View::insertSubview(View* view, int index) {
  if (!view || view == this) return;
  if (view->superview() != this) {
    if (view->superview()) view->removeFromSuperview();
    view->attachTo(this);
    view->treeChanged();
  }
  // The index counts among the other subviews: an index at or past their end raises the view to
  // the top, and a negative one is treated as 0.
  QList<View*> others = subviews();
  others.removeAll(view);
  if (index >= others.size()) {
    view->raise();
  } else {
    view->stackUnder(others.at(std::max(0, index)));
  }
  subviewsReordered();
}

void View::insertSubviewBelow(View* view, View* sibling) {
  const int index = subviews().indexOf(sibling);
  // A sibling that is not a subview here (index -1) puts the view at the back.
  insertSubview(view, index < 0 ? 0 : index);
  if (sibling && sibling->superview() == this) view->stackUnder(sibling);
  subviewsReordered();
}

void View::insertSubviewAbove(View* view, View* sibling) {
  // Raised to the top first, then put under the sibling, and the sibling under it, which leaves
  // the view directly above the sibling.
  insertSubview(view, int(subviews().size()));
  if (sibling && sibling->superview() == this) {
    view->stackUnder(sibling);
    sibling->stackUnder(view);
  }
  subviewsReordered();
}

void View::bringSubviewToFront(View* view) {
  if (view && view->superview() == this) view->raise();
  subviewsReordered();
}

void View::sendSubviewToBack(View* view) {
  if (view && view->superview() == this) view->lower();
  subviewsReordered();
}

void View::setWindowLevel(WindowLevel level) {
  if (m_windowLevel == level) return;
  m_windowLevel = level;
  // Only the parent re-sorts, and that does something only when the parent is a window.
  if (View* parent = superview()) parent->subviewsReordered();
}

// A window keeps its views ordered by level; within a level they keep the
// order they were given.
void View::subviewsReordered() {
  if (!qobject_cast<Window*>(this)) return;
  const QList<View*> subs = subviews();
  QList<View*> sorted = subs;
  std::stable_sort(sorted.begin(), sorted.end(), [](const View* a, const View* b) {
    return a->m_windowLevel < b->m_windowLevel;
  });
  // Raising each view in sorted order rebuilds the stacking from back to front; nothing is done
  // when the order already holds.
  if (sorted == subs) return;
  for (View* v : sorted)
    v->raise();
}

void View::removeFromSuperview() {
  if (!superview()) return;
  // Hidden before unparenting; the stored hidden flag stays for a later attach.
  QWidget::setVisible(false);
  setParent(nullptr);
  // treeChanged may delete this view, so members are read only when the guard shows it survived.
  QPointer<View> self(this);
  treeChanged();
  if (self && m_deletesWhenRemoved) scheduleRemovalCheck();
}

void View::setDeletesWhenRemoved(bool deletes) {
  m_deletesWhenRemoved = deletes;
  // A view that is already without a parent gets the same next-turn check.
  if (deletes && !superview()) scheduleRemovalCheck();
}

void View::scheduleRemovalCheck() {
  // Checked on the next turn so that a view taken off and put straight back
  // (moved, or shown afresh) survives. The application object carries the
  // call: a deleted view simply drops out through the guard.
  QPointer<View> self(this);
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [self] {
        if (self && self->m_deletesWhenRemoved && !self->superview()) delete self.data();
      },
      Qt::QueuedConnection);
}

void View::dispose() {
  removeFromSuperview();
  // Deletion waits for the event loop, so the caller may still use the pointer during this turn.
  deleteLater();
}

bool View::isDescendantOfView(const View* view) const {
  // A view counts as its own descendant.
  for (const View* v = this; v; v = v->superview()) {
    if (v == view) return true;
  }
  return false;
}

Window* View::window() const {
  const View* v = this;
  while (v->superview())
    v = v->superview();
  // Null when the root is not a Window, e.g. for a detached subtree.
  return qobject_cast<Window*>(const_cast<View*>(v));
}

QPointF View::toSuperview(const QPointF& p) const {
  // Offset from the bounds center, then the presentation transform, then moved to the presentation
  // center. E.g. origin (0,0), size 100x50, center (200,100): the point (50,25) maps to (200,100).
  const QPointF rel =
      p - (m_boundsOrigin + QPointF(m_presSize.width() / 2, m_presSize.height() / 2));
  return presentationTransform().map(rel) + m_presCenter;
}

QPointF View::fromSuperview(const QPointF& p) const {
  bool ok = true;
  const QTransform inv = presentationTransform().inverted(&ok);
  const QPointF rel = p - m_presCenter;
  // A transform that cannot be inverted (e.g. scale 0) is left out rather than failing.
  return (ok ? inv.map(rel) : rel) + m_boundsOrigin +
         QPointF(m_presSize.width() / 2, m_presSize.height() / 2);
}

QPointF View::convertPoint(const QPointF& point, const View* to) const {
  QPointF p = point;
  const View* v = this;
  // Climbs until it meets `to` or the root; a null `to` means the root's coordinates. Otherwise
  // the point, now in root coordinates, is brought down through each of to's ancestors below that
  // root and finally to itself.
  while (v != to && v->superview()) {
    p = v->toSuperview(p);
    v = v->superview();
  }
  if (v == to || !to) return p;
  QList<const View*> chain;
  for (const View* d = to; d && d != v; d = d->superview())
    chain.prepend(d);
  for (const View* d : chain)
    p = d->fromSuperview(p);
  return p;
}

QRectF View::convertRect(const QRectF& rect, const View* to) const {
  // All four corners are mapped, so rotation is covered; the result is their bounding box.
  const QPolygonF poly({convertPoint(rect.topLeft(), to), convertPoint(rect.topRight(), to),
                        convertPoint(rect.bottomRight(), to), convertPoint(rect.bottomLeft(), to)});
  return poly.boundingRect();
}

View* View::hitTest(const QPointF& point) {
  // A hidden, non-interactive or nearly transparent view (model alpha under 0.01) takes no
  // touches, and neither do its subviews.
  if (m_hidden || !m_interaction || m_alpha < 0.01)
    return nullptr;  // the value, as a touch sees it
  if (!pointInside(point)) return nullptr;
  const QList<View*> subs = subviews();
  // The front-most subview is tried first, each with the point in its own coordinates.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    View* child = *it;
    if (View* hit = child->hitTest(child->fromSuperview(point))) return hit;
  }
  return this;
}

bool View::pointInside(const QPointF& point) const {
  return bounds().contains(point);
}

void View::addGestureRecognizer(GestureRecognizer* recognizer) {
  // Null and duplicate recognizers are ignored.
  if (!recognizer || m_recognizers.contains(recognizer)) return;
  recognizer->attach(this);
  m_recognizers << recognizer;
}

void View::removeGestureRecognizer(GestureRecognizer* recognizer) {
  if (m_recognizers.removeAll(recognizer) > 0 && recognizer) recognizer->detach();
}

QList<GestureRecognizer*> View::gestureRecognizers() const {
  QList<GestureRecognizer*> out;
  for (const auto& r : m_recognizers) {
    if (r) out << r;
  }
  return out;
}

void View::setNeedsLayout() {
  // Further calls before the posted layout runs add nothing, so they lead to one layoutSubviews;
  // the guard skips it when the view is gone.
  if (m_needsLayout) return;
  m_needsLayout = true;
  QPointer<View> self(this);
  MainQueue::main().post([self] {
    if (self) self->layoutIfNeeded();
  });
}

void View::layoutIfNeeded() {
  // Lays out even when nothing was asked for; clearing the flag lets the next setNeedsLayout post
  // again.
  m_needsLayout = false;
  layoutSubviews();
}

void View::sizeToFit() {
  // Keeps the current top-left and takes the size sizeThatFits returns for an empty size.
  const QSizeF s = sizeThatFits(QSizeF());
  const QRectF f = frame();
  setFrame(QRectF(f.topLeft(), s));
}

QRectF View::presentationFrame() const {
  const QRectF r(m_presCenter - QPointF(m_presSize.width() / 2, m_presSize.height() / 2),
                 m_presSize);
  const QTransform t = presentationTransform();
  if (t.isIdentity()) return r;
  const QPointF c = r.center();
  return (QTransform::fromTranslate(-c.x(), -c.y()) * t * QTransform::fromTranslate(c.x(), c.y()))
      .mapRect(r);
}

void View::placeChildren() {
  for (View* v : subviews())
    v->applyPresentation();
}

void View::didChangeSize(const QSizeF& old) {
  const double dw = m_size.width() - old.width();
  const double dh = m_size.height() - old.height();
  for (View* v : subviews()) {
    int mask = v->m_autoresizing;
    // A subview without its own mask under a view with a controller gets one from
    // screenBottomMask.
    if (!mask && m_controller) mask = v->screenBottomMask(old);
    if (!mask) continue;
    QRectF f = v->frame();
    // Splits the change over the flexible parts in proportion to their old sizes, or evenly when
    // those add up to 0. E.g. width grows by 30 with left margin 20 and width 40 flexible: dx =
    // 10, dwid = 20. The third part takes what remains and needs no output.
    auto spread = [](double delta, double a, bool fa, double b, bool fb, double c, bool fc,
                     double& outA, double& outB) {
      const double total = (fa ? a : 0) + (fb ? b : 0) + (fc ? c : 0);
      const int n = int(fa) + int(fb) + int(fc);
      if (n == 0) return;
      auto share = [&](double part, bool flex) {
        if (!flex) return 0.0;
        return total > 0 ? delta * part / total : delta / n;
      };
      outA = share(a, fa);
      outB = share(b, fb);
    };
    double dx = 0, dwid = 0, dy = 0, dhei = 0;
    spread(dw, f.x(), mask & FlexibleLeftMargin, f.width(), mask & FlexibleWidth,
           old.width() - f.right(), mask & FlexibleRightMargin, dx, dwid);
    spread(dh, f.y(), mask & FlexibleTopMargin, f.height(), mask & FlexibleHeight,
           old.height() - f.bottom(), mask & FlexibleBottomMargin, dy, dhei);
    // The left edge moves by dx and the right by dx + dwid, so the width grows by dwid.
    f.adjust(dx, dy, dx + dwid, dy + dhei);
    v->setFrame(f);
  }
  updateMask();
  applyEffect();
  // Mask and effect follow the new size before this view's own layout runs.
  layoutSubviews();
}

// A screen's views laid out for one height follow when its container gives it
// another (a navigation bar hidden or shown as it appears): those without an
// autoresizing mask reaching into its bottom quarter stretch when they start
// in its upper half (lists, scroll views, content above a bottom bar) and move
// otherwise (bottom bars, buttons); the others stay.
int View::screenBottomMask(const QSizeF& oldScreen) const {
  const QRectF f = frame();
  const double h = oldScreen.height();
  // E.g. old height 800: a view ending above 600 keeps its place; one ending lower stretches if it
  // starts above 400 and moves otherwise.
  if (f.bottom() < h * 0.75) return AutoresizingNone;
  return f.top() < h / 2 ? FlexibleHeight : FlexibleTopMargin;
}

void View::updateMask() {
  // The mask is a polygon from the rounded rect at the presentation size, while the empty check
  // looks at the model size.
  if (m_masksToBounds && m_cornerRadius > 0 && !m_size.isEmpty()) {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), m_presSize), m_cornerRadius, m_cornerRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
  } else {
    clearMask();
  }
}

void View::applyPresentation() {
  // Running position animations replace the presentation center; a later run in the list wins over
  // an earlier one.
  const QPointF origin = superview() ? superview()->m_boundsOrigin : QPointF();
  QPointF c = m_presCenter;
  for (const auto& run : m_layerAnims) {
    if (!run->value.isValid()) continue;
    switch (run->spec.property) {
      case LayerProperty::Position:
        c = run->value.toPointF();
        break;
      case LayerProperty::PositionX:
        c.setX(run->value.toDouble());
        break;
      case LayerProperty::PositionY:
        c.setY(run->value.toDouble());
        break;
      default:
        break;
    }
  }
  // The widget geometry is in the parent's widget coordinates, so the parent's bounds origin is
  // subtracted, and it is rounded to whole pixels.
  const QRectF geo(c - QPointF(m_presSize.width() / 2, m_presSize.height() / 2) - origin,
                   m_presSize);
  const QRect ig(qRound(geo.x()), qRound(geo.y()), qRound(geo.width()), qRound(geo.height()));
  // A top-level widget is only resized; its position is left alone.
  if (isWindow()) {
    if (size() != ig.size()) resize(ig.size());
  } else if (geometry() != ig) {
    setGeometry(ig);
  }
  applyEffect();
}

double View::presentationAlpha() const {
  double a = m_presAlpha;
  for (const auto& run : m_layerAnims) {
    // The last valid opacity run wins.
    if (run->spec.property == LayerProperty::Opacity && run->value.isValid())
      a = run->value.toDouble();
  }
  return a;
}

QTransform View::presentationTransform() const {
  QTransform t = m_presTransform;
  for (const auto& run : m_layerAnims) {
    if (!run->value.isValid()) continue;
    if (run->spec.property == LayerProperty::Scale) {
      const double s = run->value.toDouble();
      // Scale and rotation runs are composed onto the presentation transform in list order.
      t = QTransform::fromScale(s, s) * t;
    } else if (run->spec.property == LayerProperty::Rotation) {
      QTransform r;
      r.rotateRadians(run->value.toDouble());
      t = r * t;
    }
  }
  return t;
}

void View::applyEffect() {
  const double alpha = presentationAlpha();
  const QTransform t = presentationTransform();
  // When ViewEffect::needed rejects the current alpha, transform and shadow, the effect is
  // dropped; setting a null effect deletes the installed one.
  if (!ViewEffect::needed(alpha, t, m_shadowOpacity)) {
    if (m_effect) {
      m_effect = nullptr;
      setGraphicsEffect(nullptr);
    }
    return;
  }
  if (!m_effect) {
    // A single effect is created on first need, handed to the widget, and from then on only
    // updated.
    m_effect = new ViewEffect(this);
    setGraphicsEffect(m_effect);
  }
  m_effect->setLook(alpha, t, m_shadowOpacity, m_shadowColor, m_shadowOffset, m_shadowRadius,
                    m_shadowPath, m_cornerRadius);
}

void View::draw(QPainter&, const QRectF&) {}

void View::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Background and border use widget pixels; draw() gets content coordinates shifted by the bounds
  // origin, clipped to the rounded shape only when masking.
  const QRectF r(QPointF(0, 0), QSizeF(width(), height()));
  QPainterPath shape;
  shape.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
  if (m_presBackground.alpha() > 0) {
    if (m_cornerRadius > 0) {
      p.fillPath(shape, m_presBackground);
    } else {
      p.fillRect(r, m_presBackground);
    }
  }
  p.save();
  if (m_masksToBounds && m_cornerRadius > 0) p.setClipPath(shape);
  p.translate(-m_boundsOrigin);
  draw(p, bounds());
  p.restore();
  if (m_borderWidth > 0) {
    p.setPen(QPen(m_borderColor, m_borderWidth));
    p.setBrush(Qt::NoBrush);
    const double h = m_borderWidth / 2;
    // The stroke is inset by half its width so that all of it stays inside the widget.
    p.drawRoundedRect(r.adjusted(h, h, -h, -h), m_cornerRadius, m_cornerRadius);
  }
}

ViewController* View::viewController() const {
  return m_controller;
}

void View::treeChanged() {
  // Called after the view joined or left a tree, so the controller side can respond.
  ViewController::viewTreeChanged(this);
}
