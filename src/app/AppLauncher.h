#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>

#include "app/DrawerViewController.h"

class AppDelegate;
class ShakeSensor;
class Window;

// Starts the app: reads the command line and environment, builds the window and
// runs the launch sequence. With FL_SCREENSHOT set it saves a picture of the
// window after FL_SCREENSHOT_DELAY seconds (default 3) and quits, so that a
// headless run can be looked at. Development aids: "--open-menu" starts with
// the side menu open; "--open-screen STORYBOARD/IDENTIFIER" starts with that
// screen at the side-menu container's root, so that any registered screen can
// be tried before a menu leads to it.
class AppLauncher {
 public:
  AppLauncher();
  ~AppLauncher();
  bool start(const QStringList& arguments);

  // The value of "--open-screen VALUE" or "--open-screen=VALUE"; a null string
  // without the flag, an empty one when it has no value.
  static QString openScreenArgument(const QStringList& arguments);
  // Makes the screen "STORYBOARD/IDENTIFIER" the root of the side-menu
  // container, as a menu entry would; an unknown screen shows the
  // missing-screen message. Returns whether the screen was opened.
  static bool openScreen(const QString& storyboardAndIdentifier);

 private:
  void buildWindow();
  void installShakeSources();
  void scheduleScreenshot();
  static bool openStorePage();
  std::unique_ptr<AppDelegate> m_delegate;
  std::unique_ptr<Window> m_window;
  std::unique_ptr<ShakeSensor> m_shakeSensor;
  QPointer<DrawerViewController> m_drawer;
};
