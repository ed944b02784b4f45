/*
 * Holds one process-wide set of hooks that the shell fills in, and answers each query through its
 * hook or a local default when the hook is unset. A shake goes through shakeNow: first to the
 * single motion responder, then to the shell's own handler, so both can run for the same shake.
 */
#include "home/HomeShell.h"

#include <QPointer>

#include "core/model/UserInfoItem.h"
#include "home/HomeLog.h"

HomeShell& HomeShell::shared() {
  static HomeShell shell;
  return shell;
}

int HomeShell::clickValue() const {
  // An unset hook answers 0, which isCollectionMode reads as the ad list.
  return menuClickValue ? menuClickValue() : 0;
}

bool HomeShell::login(ViewController* screen) const {
  if (judgeLogin) return judgeLogin(screen);
  return UserInfoItem::sharedUser().isLogin();
}

void HomeShell::missingScreen(const QString& storyboard, const QString& identifier) const {
  qCInfo(lcHome).noquote() << "screen not available:" << storyboard << "/" << identifier;
  if (reportMissingScreen) reportMissingScreen(storyboard, identifier);
}

namespace {

struct MotionResponder {
  QPointer<QObject> owner;
  std::function<void()> respond;
};

MotionResponder& motionResponder() {
  static MotionResponder responder;
  return responder;
}

}  // namespace

void HomeShell::setMotionResponder(QObject* owner, std::function<void()> responder) {
  motionResponder() = MotionResponder{owner, std::move(responder)};
}

void HomeShell::shakeNow() const {
  // Copied first: the responder may replace itself.
  const MotionResponder responder = motionResponder();
  // A responder whose owner has been destroyed is skipped, because the QPointer then reads null.
  if (responder.owner && responder.respond) responder.respond();
  if (shake) shake();
}
