#include <QMetaObject>

#include "platform/ui/Gesture.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace {

// Whether a view paints anything of its own: a background, a border, or the
// content of a control (any subclass of the plain view draws something).
bool paints(const View* view) {
  return view->backgroundColor().alpha() > 0 || view->borderWidth() > 0 ||
         view->metaObject() != &View::staticMetaObject;
}

// The front-most view drawn at `point` (in `view`'s coordinates), touches
// aside: hidden and transparent views are skipped, plain views that paint
// nothing let what is behind them show, and `target`'s own subtree counts
// wherever it is.
View* drawnAt(View* view, const QPointF& point, const View* target) {
  if (view->isHidden() || view->presentationAlpha() < 0.01) return nullptr;
  if (!view->pointInside(point)) return nullptr;
  const QList<View*> subs = view->subviews();
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    View* child = *it;
    if (View* hit = drawnAt(child, view->convertPoint(point, child), target)) return hit;
  }
  if (view == target || view->isDescendantOfView(target) || paints(view)) return view;
  return nullptr;
}

}  // namespace

namespace Touch {

View* hitView(Window* window, const QPointF& windowPoint) {
  if (!window || !window->isVisible()) return nullptr;
  return window->hitTest(windowPoint);
}

bool isVisibleToUser(View* view) {
  if (!view) return false;
  Window* window = view->window();
  if (!window || !window->isVisible()) return false;
  // Shown, all the way up, and not faded out.
  for (const View* v = view; v; v = v->superview()) {
    if (v->isHidden() || v->presentationAlpha() < 0.01) return false;
  }
  // The part inside every superview (each clips its subviews) and the window.
  QRectF visible = view->convertRect(view->bounds(), window);
  for (const View* v = view->superview(); v; v = v->superview())
    visible &= v->convertRect(v->bounds(), window);
  if (visible.isEmpty()) return false;
  const QPointF centre = visible.center();
  // Nothing drawn over it there...
  View* top = nullptr;
  {
    const QList<View*> subs = window->subviews();
    for (auto it = subs.rbegin(); it != subs.rend() && !top; ++it)
      top = drawnAt(*it, window->convertPoint(centre, *it), view);
  }
  if (!top || !(top == view || top->isDescendantOfView(view))) return false;
  // ...and no touch taken by something in front of it.
  View* hit = hitView(window, centre);
  return !hit || hit->isDescendantOfView(view) || view->isDescendantOfView(hit);
}

}  // namespace Touch
