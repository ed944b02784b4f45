/*
 * Carries the two ShellTest helpers that need more than one line: reading the newest alert's
 * message, and filling in and announcing a signed-in user.
 */
#include "ShellTestSupport.h"

#include "core/model/FLNotificationNames.h"
#include "platform/ui/Label.h"

QString ShellTest::alertMessage() {
  const QList<FLAlertView*> alerts = FLAlertView::alertsOnScreen();
  // The last alert in the list is taken as the newest. With none on screen a null text comes back,
  // which callers can tell apart with isNull.
  return alerts.isEmpty() ? QString() : alerts.last()->msgLabel()->text();
}

void ShellTest::signIn(const QString& nickname) {
  UserInfoItem& user = UserInfoItem::sharedUser();
  user.setAccountId("10001");
  user.setSign("sign-10001");
  user.setNickname(nickname);
  user.setAllpoints("1280");
  user.setPrizecount("6");
  user.setTotalbonus("12.5");
  // The record is archived first, then the changed and login notifications are posted in that
  // order.
  user.archive();
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
  NotificationCenter::defaultCenter().post(kFLNotificationForUserLogin);
}
