#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>

#include "core/app/DrawerViewController.h"

class AppDelegate;
class Window;

// Starts the app: reads the command line and environment, builds the window and
// runs the launch sequence. With FL_SCREENSHOT set it saves a picture of the
// window after FL_SCREENSHOT_DELAY seconds (default 3) and quits, so that a
// headless run can be looked at. "--open-menu" starts with the side menu open.
class AppLauncher {
 public:
  AppLauncher();
  ~AppLauncher();
  bool start(const QStringList& arguments);

 private:
  void buildWindow();
  void scheduleScreenshot();
  static bool openStorePage();
  std::unique_ptr<AppDelegate> m_delegate;
  std::unique_ptr<Window> m_window;
  QPointer<DrawerViewController> m_drawer;
};
