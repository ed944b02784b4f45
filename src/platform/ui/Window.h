#pragma once

#include <QList>
#include <QPointer>

#include "platform/ui/View.h"

class ViewController;

// A window: a top-level view the size of the main screen. Windows are kept in
// the order they were made (Application::windows()); the window level orders
// them on the phone (normal, status bar, alert) and decides which is the front
// window for pop-ups. Inside a window its views stack by their WindowLevel
// (View.h): screens, then overlays, alerts and the progress HUD.
class Window : public View {
  Q_OBJECT
 public:
  static constexpr double LevelNormal = 0;
  static constexpr double LevelStatusBar = 1000;
  static constexpr double LevelAlert = 2000;

  explicit Window(const QRectF& frame = QRectF());
  ~Window() override;

  double windowLevel() const { return m_level; }
  void setWindowLevel(double level) { m_level = level; }
  // Windows here are all on the main screen.
  bool isOnMainScreen() const { return true; }

  ViewController* rootViewController() const;
  // Takes ownership of the controller and shows its view filling the window.
  void setRootViewController(ViewController* controller);
  void makeKeyAndVisible();
  bool isKeyWindow() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  double m_level = LevelNormal;
  QPointer<ViewController> m_root;
};

namespace Application {

// All windows, oldest first.
QList<Window*> windows();
Window* keyWindow();

// The window pop-ups go on: the last window on the main screen at the normal
// level; nullptr when there is none.
Window* frontWindow();

// Puts a pop-up on the front window, at the Overlays level unless the view
// has a higher one (alerts, the HUD); false when there is no window. With
// PopupOwnership::Host the window owns the pop-up: it is deleted when it
// closes (removed, and not put back in the same turn), when the window goes,
// or, with no front window, at once (later in this turn). With
// PopupOwnership::Caller removing it leaves it alive and the caller deletes it.
bool addViewToFront(View* view, PopupOwnership ownership = PopupOwnership::Host);

}  // namespace Application
