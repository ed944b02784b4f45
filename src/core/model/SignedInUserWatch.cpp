/*
 * Implements the account watch. It keeps a baseline of the last account seen and compares it with
 * the current account on every login and logout notification.
 */
#include "core/model/SignedInUserWatch.h"

#include <memory>

#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "platform/NotificationCenter.h"

namespace SignedInUserWatch {

QString account() {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  return user.isLogin() ? user.accountId() : QString();
}

void observe(QObject* owner, std::function<void()> changed) {
  if (!owner || !changed) return;
  // Both registrations share this one baseline. After "A" signs out, the baseline becomes "", so a
  // sign-in as "A" again counts as a change.
  auto seen = std::make_shared<QString>(account());
  const auto check = [seen, changed](const Notification&) {
    const QString now = account();
    if (now == *seen) return;
    *seen = now;
    changed();
  };
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(owner, kFLNotificationForUserLogin, check);
  center.addObserver(owner, kFLNotificationForUserLogout, check);
}

}  // namespace SignedInUserWatch
