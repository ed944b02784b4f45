#include "home/HomeShell.h"

#include "core/model/UserInfoItem.h"
#include "home/HomeLog.h"

HomeShell& HomeShell::shared() {
  static HomeShell shell;
  return shell;
}

int HomeShell::clickValue() const {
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

void HomeShell::shakeNow() const {
  if (shake) shake();
}
