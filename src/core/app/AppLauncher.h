#pragma once

#include <QStringList>
#include <memory>

class Window;

// Starts the app: reads the command line and environment, builds the window and
// runs the launch sequence. With FL_SCREENSHOT set it saves a picture of the
// window after FL_SCREENSHOT_DELAY seconds (default 3) and quits, so that a
// headless run can be looked at.
class AppLauncher {
 public:
  AppLauncher();
  ~AppLauncher();
  bool start(const QStringList& arguments);

 private:
  void buildWindow();
  void scheduleScreenshot();
  std::unique_ptr<Window> m_window;
};
