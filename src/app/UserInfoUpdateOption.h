#pragma once

#include <QObject>

// Keeps the signed-in user's record fresh: every
// kFLNotificationForUserInfoChanged (something changed the user's balances or
// record on the server) asks the server for the user's detail once. The
// refresh archives the record and posts kFLNotificationForUserInfoUpdate.
class UserInfoUpdateOption : public QObject {
  Q_OBJECT
 public:
  UserInfoUpdateOption();
  ~UserInfoUpdateOption() override;

  void updateUserInfo();
};
