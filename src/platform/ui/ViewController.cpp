/*
 * Runs each screen's controller: it loads the view on first use, links parent and child screens,
 * presents screens modally over the window, hosts dimmed pop-ups and sends the appearance
 * callbacks. A presentation links the two screens through m_presented and m_presenting, and
 * dismissal undoes that link. A pop-up links to its host through m_popup, m_popupHost and
 * m_hostedPopups, and its dismissal animation ends in finishPopupDismissal. Appearance runs in two
 * steps, transition and then finishTransition. Containers drive those steps through
 * begin/endAppearanceTransition, and windows drive them through viewTreeChanged. Both routes reach
 * the controllers of every view below the given one.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/Gesture.h"
#include "platform/ui/KitLog.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

ViewController::ViewController() = default;

// releasePopups runs first so that no host or pop-up keeps pointing at this controller. The view's
// back pointer is cleared before the view is deleted. m_view is a QPointer, so a view that was
// already deleted is skipped.
ViewController::~ViewController() {
  releasePopups();
  if (m_view) {
    m_view->m_controller = nullptr;
    delete m_view.data();
  }
}

View* ViewController::view() {
  // m_loading makes the view load at most once. A view() call made from inside loadView does not
  // load again, and it gets null until loadView has set a view.
  if (!m_view && !m_loading) {
    m_loading = true;
    loadView();
    // An override of loadView that sets no view still leaves the controller with a plain view the
    // size of the screen.
    if (!m_view) setView(new View(Screen::bounds()));
    if (m_parentController) {
      // The view takes its container's area before viewDidLoad, so it builds at the size it is
      // shown. A null area (the default childViewFrame) keeps the size that loadView gave.
      const QRectF area = m_parentController->childViewFrame();
      if (!area.isNull()) m_view->setFrame(area);
    }
    m_loading = false;
    // m_loading is cleared first, so a view() call inside viewDidLoad returns the loaded view.
    viewDidLoad();
  }
  return m_view;
}

// Only the back pointers move here. The old view stops naming this controller and the new view
// names it; the old view is not deleted.
void ViewController::setView(View* view) {
  if (m_view) m_view->m_controller = nullptr;
  m_view = view;
  if (view) view->m_controller = this;
}

void ViewController::loadView() {
  auto* v = new View(Screen::bounds());
  v->setBackgroundColor(Qt::white);
  setView(v);
}

QString ViewController::title() const {
  return m_navigationItem ? m_navigationItem->title() : QString();
}

void ViewController::setTitle(const QString& title) {
  navigationItem()->setTitle(title);
}

NavigationItem* ViewController::navigationItem() {
  if (!m_navigationItem) {
    // The item is a QObject child of this controller, so it goes with the controller. Each of its
    // changed signals reaches navigationItemChanged.
    m_navigationItem = new NavigationItem(this);
    connect(m_navigationItem, &NavigationItem::changed, this, [this] { navigationItemChanged(); });
  }
  return m_navigationItem;
}

NavigationController* ViewController::navigationController() const {
  // The search starts at the parent, so a navigation controller never finds itself; the nearest
  // container wins.
  for (ViewController* c = m_parentController; c; c = c->m_parentController) {
    if (auto* nav = qobject_cast<NavigationController*>(c)) return nav;
  }
  return nullptr;
}

QList<ViewController*> ViewController::childViewControllers() const {
  QList<ViewController*> out;
  for (QObject* o : children()) {
    auto* c = qobject_cast<ViewController*>(o);
    // Only QObject children that also name this as their parent controller count. Presented
    // screens and host-owned pop-ups are parented here too, but they do not count.
    if (c && c->m_parentController == this) out << c;
  }
  return out;
}

void ViewController::addChildViewController(ViewController* child) {
  // Adding a controller that is already a child does nothing. Otherwise the child leaves its old
  // parent first and is then QObject-parented here, so it is deleted with this controller.
  if (!child || child->m_parentController == this) return;
  child->removeFromParentViewController();
  child->m_parentController = this;
  child->setParent(this);
}

void ViewController::removeFromParentViewController() {
  if (!m_parentController) return;
  m_parentController = nullptr;
  // After this, nothing deletes the child on the caller's behalf.
  setParent(nullptr);
}

ViewController* ViewController::topController() {
  ViewController* c = this;
  while (c->m_parentController)
    c = c->m_parentController;
  return c;
}

ViewController* ViewController::presentingViewController() const {
  // The search checks this controller and then its containers, so a screen inside a presented
  // container reports the container's presenter.
  for (const ViewController* c = this; c; c = c->m_parentController) {
    if (c->m_presenting) return c->m_presenting;
  }
  return nullptr;
}

void ViewController::presentViewController(ViewController* controller, bool animated,
                                           std::function<void()> completion) {
  if (!controller) return;
  // The search starts at the root of containment and follows m_presented to the last screen
  // presented. For example, if A has presented B, then A->present(C) puts C over B.
  ViewController* presenter = topController();
  while (presenter->m_presented)
    presenter = presenter->m_presented;
  // The isViewLoaded check keeps this line from loading the presenter's view just to look for a
  // window.
  Window* window = presenter->isViewLoaded() ? presenter->view()->window() : nullptr;
  if (!window) {
    qCWarning(lcKit) << "cannot present: the presenting screen is not in a window";
    return;
  }
  controller->m_presenting = presenter;
  presenter->m_presented = controller;
  // The presented controller becomes the presenter's QObject child, so it is deleted with the
  // presenter.
  controller->setParent(presenter);
  View* v = controller->view();
  const QRectF full = window->bounds();
  presenter->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);
  // When animated, the view starts one window height lower. For a window 800 tall, the view starts
  // at y 800 and slides to y 0.
  v->setFrame(animated ? full.translated(0, full.height()) : full);
  window->addSubview(v);
  QPointer<ViewController> self(presenter), shown(controller);
  // The QPointers let the completion skip controllers deleted during the animation. The finished
  // flag is ignored.
  auto finish = [self, shown, completion](bool) {
    if (self && self->isViewLoaded() && self->view()->superview()) {
      View* pv = self->view();
      // The presenter's view leaves the tree once it is covered. Its index is kept so that
      // dismissal can put it back.
      self->m_hiddenPresenterIndex = int(pv->superview()->subviews().indexOf(pv));
      self->m_hiddenPresenterView = pv;
      pv->removeFromSuperview();
    }
    if (self) self->endAppearanceTransition();
    if (shown) shown->endAppearanceTransition();
    if (completion) completion();
  };
  if (animated) {
    View::animate(
        0.35, 0, Curve::EaseOut, [v, full] { v->setFrame(full); }, finish);
  } else {
    finish(true);
  }
}

bool ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  // If this controller presented something, that screen is the target. Otherwise the target is the
  // nearest of this controller and its containers that was itself presented.
  ViewController* target = m_presented;
  if (!target) {
    for (ViewController* c = this; c; c = c->m_parentController) {
      if (c->m_presenting) {
        target = c;
        break;
      }
    }
  }
  if (!target || !target->m_presenting) return false;
  // Whatever the target has presented is dismissed first, without animation.
  if (target->m_presented) target->dismissViewController(false);
  ViewController* presenter = target->m_presenting;
  View* tv = target->view();
  Window* window = tv->window();
  target->beginAppearanceTransition(false, animated);
  presenter->beginAppearanceTransition(true, animated);
  // The presenter's view goes back at its old index. It is then moved directly below the dismissed
  // view, so it shows as that view slides away. Without a window, the view stays out.
  if (presenter->m_hiddenPresenterView && window) {
    window->insertSubview(presenter->m_hiddenPresenterView, presenter->m_hiddenPresenterIndex);
    window->insertSubviewBelow(presenter->m_hiddenPresenterView, tv);
    presenter->m_hiddenPresenterView = nullptr;
  }
  // This link is cleared now, so a new presentation can start during the animation. The target's
  // m_presenting is cleared only in finish.
  presenter->m_presented = nullptr;
  QPointer<ViewController> back(presenter), gone(target);
  auto finish = [back, gone, completion](bool) {
    if (gone) {
      gone->view()->removeFromSuperview();
      gone->endAppearanceTransition();
      gone->m_presenting = nullptr;
      // The dismissed controller is always deleted, but later, not inside this callback.
      gone->deleteLater();
    }
    if (back) back->endAppearanceTransition();
    if (completion) completion();
  };
  if (animated && window) {
    // The view slides down by one window height from where it is.
    const QRectF off = tv->frame().translated(0, window->bounds().height());
    View::animate(
        0.35, 0, Curve::EaseIn, [tv, off] { tv->setFrame(off); }, finish);
  } else {
    finish(true);
  }
  return true;
}

namespace {
// True for Fade and for any value other than the three sliding transitions.
bool fades(PopupTransition t) {
  return t != PopupTransition::FromBottom && t != PopupTransition::FromRight &&
         t != PopupTransition::DownAndOut;
}
}  // namespace

void ViewController::presentPopupViewController(ViewController* popup, PopupTransition transition,
                                                std::function<void()> dismissed,
                                                PopupOwnership ownership) {
  if (!popup) return;
  // Pop-ups go on the root of containment, so a pop-up shown from a child covers the whole
  // container.
  ViewController* host = topController();
  if (popup == host || host->m_popup == popup) return;
  // Up on another screen: it moves here.
  if (popup->m_popupHost && popup->m_popupHost->m_popup == popup)
    popup->m_popupHost->dismissPopupViewController(PopupTransition::Fade);
  // A pop-up that is already up always fades out, whatever transition it came in with.
  if (host->m_popup) host->dismissPopupViewController(PopupTransition::Fade);
  View* hostView = host->view();
  const QRectF area = hostView->bounds();
  popup->m_popupOwnership = ownership;
  // A host-owned pop-up becomes a QObject child of the host. A caller-owned pop-up keeps its
  // QObject parent.
  if (ownership == PopupOwnership::Host) {
    popup->removeFromParentViewController();
    popup->setParent(host);
  }
  host->m_popup = popup;
  host->m_popupDismissed = std::move(dismissed);
  // Entries for deleted pop-ups become null and are pruned here. The list also holds pop-ups that
  // are still going out, so releasePopups can reach them.
  host->m_hostedPopups.removeAll(nullptr);
  if (!host->m_hostedPopups.contains(popup)) host->m_hostedPopups << popup;
  popup->m_popupHost = host;

  // The overlay covers the host's bounds in half-transparent black. It starts at alpha 0 and fades
  // in with the pop-up.
  auto* overlay = new View(area);
  overlay->setBackgroundColor(QColor(0, 0, 0, 128));
  overlay->setAlpha(0);
  QPointer<ViewController> weak(popup);
  auto* tap = new TapGestureRecognizer([weak, transition](GestureRecognizer* r) {
    // Only the dimmed background, not the pop-up itself.
    if (!weak) return;
    View* pv = weak->view();
    // The tap point is converted into the pop-up's coordinates, so a tap inside the pop-up's
    // bounds never dismisses it.
    if (!pv->pointInside(r->locationInView(pv))) weak->dismissPopupViewController(transition);
  });
  overlay->addGestureRecognizer(tap);
  host->m_popupOverlay = overlay;
  hostView->addSubview(overlay);

  View* pv = popup->view();
  const QSizeF size = pv->bounds().size();
  const QPointF centre = area.center();
  // Sliding pop-ups start just off the edge. For an area 800 tall and a pop-up 200 tall,
  // FromBottom starts at y 900, with the pop-up's top exactly on the bottom edge.
  QPointF start = centre;
  switch (transition) {
    case PopupTransition::FromBottom:
    case PopupTransition::DownAndOut:
      start.setY(area.bottom() + size.height() / 2);
      break;
    case PopupTransition::FromRight:
      start.setX(area.right() + size.width() / 2);
      break;
    default:
      break;
  }
  const bool fade = fades(transition);
  pv->setCenter(start);
  // Also ends a fade-out still running from an earlier showing.
  pv->setAlpha(fade ? 0 : 1);
  overlay->addSubview(pv);
  View::animate(kPopupAnimationDuration, [overlay, pv, centre, fade] {
    overlay->setAlpha(1);
    pv->setCenter(centre);
    if (fade) pv->setAlpha(1);
  });
}

void ViewController::dismissPopupViewController(PopupTransition transition) {
  // When this controller is the pop-up, the call goes to its host. Any other call with nothing up
  // does nothing.
  if (!m_popup) {
    if (m_popupHost && m_popupHost->m_popup == this)
      m_popupHost->dismissPopupViewController(transition);
    return;
  }
  ViewController* popup = m_popup;
  QPointer<View> overlay = m_popupOverlay;
  // The host's state is cleared before the animation, so a new pop-up can be shown while this one
  // goes out.
  auto dismissed = std::move(m_popupDismissed);
  m_popup = nullptr;
  m_popupOverlay = nullptr;
  m_popupDismissed = nullptr;
  View* pv = popup->view();
  // If the overlay is already gone, the pop-up's own frame stands in for the area.
  const QRectF area = overlay ? overlay->bounds() : pv->frame();
  const QSizeF size = pv->bounds().size();
  QPointF end = pv->center();
  // For an area starting at y 0 and a pop-up 200 tall, FromBottom ends at y -100, just above the
  // top. DownAndOut ends below the bottom, and fading pop-ups stay centred.
  switch (transition) {
    case PopupTransition::FromBottom:
      end.setY(area.top() - size.height() / 2);
      break;
    case PopupTransition::FromRight:
      end.setX(area.left() - size.width() / 2);
      break;
    case PopupTransition::DownAndOut:
      end.setY(area.bottom() + size.height() / 2);
      break;
    default:
      break;
  }
  const bool fade = fades(transition);
  QPointer<ViewController> host(this), gone(popup);
  View::animate(
      kPopupAnimationDuration,
      [overlay, pv, end, fade] {
        if (overlay) overlay->setAlpha(0);
        pv->setCenter(end);
        if (fade) pv->setAlpha(0);
      },
      [host, overlay, gone, dismissed](bool) {
        // Each step checks what is still alive. The callback runs only while the host lives, as
        // the header promises.
        if (host && gone) host->finishPopupDismissal(gone);
        if (overlay) overlay->dispose();
        if (host && dismissed) dismissed();
      });
}

void ViewController::finishPopupDismissal(ViewController* popup) {
  // Shown again (here or elsewhere) while it was going: it stays.
  if (popup->m_popupHost != this || m_popup == popup) return;
  m_hostedPopups.removeAll(popup);
  m_hostedPopups.removeAll(nullptr);
  popup->m_popupHost = nullptr;
  if (popup->isViewLoaded()) {
    popup->view()->removeFromSuperview();
    // The fade may have left the view at alpha 0, so alpha goes back to 1 for a later showing.
    popup->view()->setAlpha(1);
  }
  if (popup->m_popupOwnership == PopupOwnership::Host) popup->deleteLater();
}

void ViewController::releasePopups() {
  // As a pop-up: its host's dimming goes with it.
  if (m_popupHost) {
    // This controller is a pop-up that is going away while it is up, so the host's current-pop-up
    // state and its dimming are cleared.
    ViewController* host = m_popupHost;
    host->m_hostedPopups.removeAll(this);
    if (host->m_popup == this) {
      host->m_popup = nullptr;
      host->m_popupDismissed = nullptr;
      if (host->m_popupOverlay) host->m_popupOverlay->dispose();
      host->m_popupOverlay = nullptr;
    }
    m_popupHost = nullptr;
  }
  // As a host: the pop-ups it owns are its QObject children and go with it;
  // those their callers keep leave its view tree first so their views live on.
  const auto hosted = m_hostedPopups;
  m_hostedPopups.clear();
  m_popup = nullptr;
  for (const auto& p : hosted) {
    // Pop-ups that have moved to another host are left alone.
    if (!p || p->m_popupHost != this) continue;
    p->m_popupHost = nullptr;
    if (p->m_popupOwnership == PopupOwnership::Caller && p->isViewLoaded()) {
      p->view()->removeFromSuperview();
      p->view()->setAlpha(1);
    }
  }
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  // The controller's own state changes first, and then the state of every controller under its
  // view.
  transition(appearing, animated, true);
}

void ViewController::endAppearanceTransition() {
  finishTransition(true);
}

namespace {
QList<ViewController*> controllersUnder(View* root, ViewController* except) {
  QList<ViewController*> out;
  if (!root) return out;
  // findChildren searches the whole QObject tree, so this collects controllers at every depth
  // below root.
  for (View* v : root->findChildren<View*>()) {
    ViewController* c = v->viewController();
    if (c && c != except) out << c;
  }
  return out;
}
}  // namespace

// Only a settled or opposite state moves on, so a repeated begin gives no second will-callback.
// The animated flag is kept for the did-callback. Descendants are called with propagate false
// because they were all collected at once already.
void ViewController::transition(bool appearing, bool animated, bool propagate) {
  m_transitionAnimated = animated;
  if (appearing &&
      (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)) {
    m_appearance = Appearance::Appearing;
    viewWillAppear(animated);
  } else if (!appearing &&
             (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)) {
    m_appearance = Appearance::Disappearing;
    viewWillDisappear(animated);
  }
  if (propagate) {
    for (ViewController* c : controllersUnder(m_view, this))
      c->transition(appearing, animated, false);
  }
}

void ViewController::finishTransition(bool propagate) {
  if (m_appearance == Appearance::Appearing) {
    m_appearance = Appearance::Appeared;
    viewDidAppear(m_transitionAnimated);
  } else if (m_appearance == Appearance::Disappearing) {
    m_appearance = Appearance::Disappeared;
    viewDidDisappear(m_transitionAnimated);
  }
  if (propagate) {
    for (ViewController* c : controllersUnder(m_view, this))
      c->finishTransition(false);
  }
}

// This path is taken only from settled states, and it runs both halves at once, unanimated. A
// controller that is mid-transition is left to its container.
void ViewController::treeAppearance(bool inWindow) {
  if (inWindow && m_appearance == Appearance::Disappeared) {
    transition(true, false, false);
    finishTransition(false);
  } else if (!inWindow && m_appearance == Appearance::Appeared) {
    transition(false, false, false);
    finishTransition(false);
  }
}

void ViewController::viewTreeChanged(View* root) {
  if (!root) return;
  Window* w = root->window();
  const bool inWindow = w && w->isVisible();
  // QPointers are collected before any callback runs, so a controller deleted by an earlier
  // callback is skipped. The root's controller comes first.
  QList<QPointer<ViewController>> list;
  if (root->viewController()) list << root->viewController();
  for (View* v : root->findChildren<View*>()) {
    if (v->viewController()) list << v->viewController();
  }
  for (auto& c : list) {
    if (c) c->treeAppearance(inWindow);
  }
}

NavigationItem::NavigationItem(ViewController* owner) : QObject(owner) {}

NavigationItem::~NavigationItem() {
  // Later, not now: the item may go while one of its buttons is being tapped.
  if (m_titleView) m_titleView->dispose();
  if (m_left) m_left->dispose();
  for (auto& v : m_right) {
    if (v) v->dispose();
  }
}

void NavigationItem::adopt(View* view) {
  // The view itself is not used here; only the change is announced.
  Q_UNUSED(view);
  Q_EMIT changed();
}

void NavigationItem::setTitle(const QString& title) {
  m_title = title;
  Q_EMIT changed();
}

void NavigationItem::setTitleView(View* view) {
  // Setting the same view again keeps it, and setting null clears the title view.
  if (m_titleView && m_titleView != view) m_titleView->dispose();
  m_titleView = view;
  adopt(view);
}

void NavigationItem::setLeftBarButtonItem(View* customView) {
  if (m_left && m_left != customView) m_left->dispose();
  m_left = customView;
  adopt(customView);
}

QList<View*> NavigationItem::rightBarButtonItems() const {
  QList<View*> out;
  for (const auto& v : m_right) {
    // Views deleted elsewhere have null QPointers and are left out.
    if (v) out << v;
  }
  return out;
}

View* NavigationItem::rightBarButtonItem() const {
  const auto list = rightBarButtonItems();
  return list.isEmpty() ? nullptr : list.first();
}

void NavigationItem::setRightBarButtonItem(View* customView) {
  setRightBarButtonItems(customView ? QList<View*>{customView} : QList<View*>{});
}

void NavigationItem::setRightBarButtonItems(const QList<View*>& customViews) {
  for (auto& v : m_right) {
    // Old views that appear again in the new list are kept, not disposed.
    if (v && !customViews.contains(v.data())) v->dispose();
  }
  m_right.clear();
  for (View* v : customViews)
    m_right << v;
  Q_EMIT changed();
}
