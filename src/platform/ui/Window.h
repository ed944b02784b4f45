#pragma once

#include <QList>
#include <QPointer>

#include "platform/ui/View.h"

class ViewController;

// A window: a top-level view the size of the main screen. Windows are kept in
// the order they were made (Application::windows()); the level orders them on
// the phone (normal, status bar, alert) and decides which is the front window
// for pop-ups.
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

}  // namespace Application
