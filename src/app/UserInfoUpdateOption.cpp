#include "app/UserInfoUpdateOption.h"

#include "api/UserInfoModel.h"
#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"

UserInfoUpdateOption::UserInfoUpdateOption() {
  NotificationCenter::defaultCenter().addObserver(
      this, kFLNotificationForUserInfoChanged, [this](const Notification&) { updateUserInfo(); });
}

UserInfoUpdateOption::~UserInfoUpdateOption() {
  NotificationCenter::defaultCenter().removeObserver(this);
}

void UserInfoUpdateOption::updateUserInfo() {
  // The refresh itself updates every screen; the result is not needed here.
  UserInfoModel::sharedModel().queryUserDetail([](const QString&, ResultStatus) {});
}
