/*
 * Implements top-level window views, a process-wide list of windows in creation order and the
 * key-window pointer. The constructor adds each window to the list and the destructor removes it.
 * Show and hide events call viewTreeChanged, so controllers under the window get their appearance
 * callbacks. The Application functions read the list to find the front window.
 */
#include "platform/ui/Window.h"

#include <QThreadPool>
#include <mutex>

#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace {
QList<Window*>& allWindows() {
  static QList<Window*> list;
  return list;
}
QPointer<Window> g_key;
}  // namespace

// A null frame gives a window the size of the screen, and the window's size is then fixed.
Window::Window(const QRectF& frame) : View(frame.isNull() ? Screen::bounds() : frame) {
  setAttribute(Qt::WA_NoSystemBackground, false);
  setBackgroundColor(Qt::black);
  setFixedSize(bounds().size().toSize());
  allWindows() << this;
  Touch::installDispatcher();
  // The screens about to fill the first window need the fonts and the GIF
  // reader: both load on a worker thread meanwhile.
  static std::once_flag started;
  // Only the first window ever made starts this preparation; later windows skip it.
  std::call_once(started, [] {
    QThreadPool::globalInstance()->start([] {
      Fonts::prepare();
      Image::prepareGifReader();
    });
  });
}

Window::~Window() {
  allWindows().removeAll(this);
  if (m_root) {
    // The root's view leaves the window before the controller is deleted, because the controller's
    // destructor deletes that view.
    if (m_root->isViewLoaded()) m_root->view()->setParent(nullptr);
    delete m_root;
  }
}

void Window::setRootViewController(ViewController* controller) {
  if (controller == m_root) return;
  if (m_root) {
    if (m_root->isViewLoaded()) m_root->view()->removeFromSuperview();
    // The old root's view leaves now, while the controller itself is deleted later.
    m_root->deleteLater();
  }
  m_root = controller;
  if (!controller) return;
  controller->setParent(this);
  View* v = controller->view();
  v->setFrame(bounds());
  // Index 0 puts the screen below any pop-ups or overlays already in the window.
  insertSubview(v, 0);
}

ViewController* Window::rootViewController() const {
  return m_root;
}

void Window::makeKeyAndVisible() {
  g_key = this;
  setHidden(false);
  show();
}

bool Window::isKeyWindow() const {
  return g_key == this;
}

void Window::showEvent(QShowEvent* event) {
  View::showEvent(event);
  ViewController::viewTreeChanged(this);
}

void Window::hideEvent(QHideEvent* event) {
  View::hideEvent(event);
  ViewController::viewTreeChanged(this);
}

namespace Application {

QList<Window*> windows() {
  return allWindows();
}

Window* keyWindow() {
  return g_key;
}

Window* frontWindow() {
  const auto list = allWindows();
  // The search goes newest first, so the most recently made normal-level window wins.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Window* w = *it;
    if (w->isOnMainScreen() && w->windowLevel() == Window::LevelNormal) return w;
  }
  return nullptr;
}

bool addViewToFront(View* view, PopupOwnership ownership) {
  if (!view) return false;
  Window* front = frontWindow();
  // Pop-ups sit over the screens; alerts and the HUD keep their own levels.
  if (view->windowLevel() == WindowLevel::Screens) view->setWindowLevel(WindowLevel::Overlays);
  if (front) front->addSubview(view);
  // The ownership flag is set whether or not a front window was found.
  view->setDeletesWhenRemoved(ownership == PopupOwnership::Host);
  return front != nullptr;
}

}  // namespace Application
