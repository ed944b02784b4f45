#pragma once

#include <QObject>
#include <QString>
#include <functional>

class ViewController;

// What the home screens need of the app's shell, which links them: the shell
// library depends on this one, so it hands these in at start
// (HomeScreens::registerScreens). Each hook has a safe default for tests and
// for a shell that has not set it.
struct HomeShell {
  // Which side-menu entry opened the home list last: 1 the collection, any
  // other value the ad list (MenuClick's clickValue).
  std::function<int()> menuClickValue;
  // True when a user is signed in; otherwise presents the login screen from
  // `screen` and answers false. Default: answers whether a user is signed in.
  std::function<bool(ViewController* screen)> judgeLogin;
  // Says that a screen is not there yet ("抱歉，页面暂不存在！").
  std::function<void(const QString& storyboard, const QString& identifier)> reportMissingScreen;
  // The app delegate's motion handler: the one place that turns a shake into
  // the shake notification, behind its gates.
  std::function<void()> shake;

  static HomeShell& shared();
  int clickValue() const;
  bool isCollectionMode() const { return clickValue() == 1; }
  bool login(ViewController* screen) const;
  void missingScreen(const QString& storyboard, const QString& identifier) const;
  // Offers a shake to the motion responder, then to the shell's handler.
  void shakeNow() const;

  // The view that takes every shake while it is up, whatever the shake gates
  // say, as the phone's first responder does (the slot machine). One at a
  // time; it stops when `owner` goes.
  static void setMotionResponder(QObject* owner, std::function<void()> responder);
};
