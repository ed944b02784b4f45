#include "core/model/SignedInUserWatch.h"

#include <memory>

#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "platform/NotificationCenter.h"

namespace SignedInUserWatch {

void observe(QObject* owner, std::function<void()> changed) {
  if (!owner || !changed) return;
  const UserInfoItem& user = UserInfoItem::sharedUser();
  auto seen = std::make_shared<QString>(user.isLogin() ? user.accountId() : QString());
  NotificationCenter::defaultCenter().addObserver(
      owner, kFLNotificationForUserLogin, [seen, changed](const Notification&) {
        const UserInfoItem& now = UserInfoItem::sharedUser();
        if (!now.isLogin() || now.accountId() == *seen) return;
        *seen = now.accountId();
        changed();
      });
}

}  // namespace SignedInUserWatch
