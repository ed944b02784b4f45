#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "api/AccountRecords.h"
#include "api/UserInfoAPI.h"
#include "core/net/ApiEndpoint.h"

// The profile fields a save sends; a field left empty (nullopt) is not sent,
// an empty text is. "favorite" is sent as one text joined with ",", and not
// at all when the list is empty.
struct UserDetailFields {
  std::optional<QString> nickname;
  std::optional<QString> linkname;
  std::optional<QString> msisdn;
  std::optional<QString> address;
  std::optional<QString> bankno;
  std::optional<QString> bankname;
  std::optional<QString> realname;
  std::optional<QString> qq;
  std::optional<QString> email;
  std::optional<QString> age;
  std::optional<QString> sex;
  std::optional<QString> income;
  QStringList favorite;
  std::optional<QString> occupation;
};

// What the account screens ask of the server: sign-in (phone or social),
// SMS codes, registration, password reset, phone binding and the profile.
// It adds the device values and the signed-in user's credentials, checks the
// reply and writes what a sign-in or a refresh changes: user defaults, the
// user record (its password goes to the credential store through
// UserInfoItem::archive()) and the notifications. The block runs once, on the
// main thread (an empty block is allowed). A method that hands nothing over
// gives the message and how the request ended; what changed is read from
// UserInfoItem::sharedUser(). Stateless.
class UserInfoModel {
 public:
  static const QString kNoPushRegistrationText;  // "推送服务尚未注册"

  static UserInfoModel& sharedModel();

  // The device values of sign-in and registration requests, read now.
  static UserInfoAPI::DeviceValues deviceValues();
  // The server's default password of a phone bound after a social sign-in
  // (the settings' bind_default_password). Never log it.
  static QString defaultBindPassword();

  // --- Before sign-in --------------------------------------------------------
  // Password sign-in. On success, in order: the last account and the
  // bound-phone flag in user defaults, the record (password, reply, archive),
  // kFLNotificationForUserInfoChanged then kFLNotificationForUserLogin, the
  // push registration; then the block runs.
  void loginWithPhone(const QString& phone, const QString& password, MsgResultBlock block);
  // Social sign-in with the platform's account (token) the social kit gave.
  // Stores the record with "account" added, posts the two notifications; no
  // password, no user defaults, no push registration. The block gets whether
  // the account has a phone bound.
  void loginForOtherWithAccount(const QString& account, const QString& bindtype,
                                const QString& nickname, const QString& headportrait,
                                TypedResultBlock<SocialSignIn> block);
  void fetchAuthCodeWithPhone(const QString& phone, MsgResultBlock block);
  // vtype "1" registration, "2" binding or forgotten password.
  void verifyAuthCodeWithPhone(const QString& phone, const QString& code, const QString& vtype,
                               MsgResultBlock block);
  void registerWithPhone(const QString& phone, const QString& password, const QString& regcode,
                         MsgResultBlock block);
  void registerForTaiwanWithPhone(const QString& phone, const QString& password,
                                  MsgResultBlock block);
  void fetchAuthCodeForForgetpassWithPhone(const QString& phone, MsgResultBlock block);
  void resetPasswordForForgetpassWithPhone(const QString& phone, const QString& password,
                                           const QString& verifycode, MsgResultBlock block);
  // For a signed-in user; stores nothing. The phone-completion form passes
  // defaultBindPassword() with an empty code.
  void bindPhoneWithPhone(const QString& phone, const QString& password, const QString& regcode,
                          const QString& bindtype, MsgResultBlock block);

  // --- Signed in ---------------------------------------------------------------
  // Refreshes the record from the server, archives it and posts
  // kFLNotificationForUserInfoUpdate, then the block runs.
  // A reply that comes back after a sign-out or a change of user changes
  // nothing and fails with "数据获取失败" (so does the head-image upload's).
  void queryUserDetail(MsgResultBlock block);
  // Uploads the head image; only the record's head-image address changes.
  // Without image bytes the block fails at once and nothing is sent.
  void uploadheadWithHeadportrait(const QByteArray& image, MsgResultBlock block);
  void updateUserDetailWithNickname(const UserDetailFields& fields, MsgResultBlock block);
  // On success the record's kept password (when it keeps one) becomes the new
  // one and is archived, so the next launch's silent sign-in uses it.
  void updateOldPassOldpass(const QString& oldpass, const QString& newpass, MsgResultBlock block);
  void bindOtherAccountWithAccount(const QString& account, const QString& bindtype,
                                   MsgResultBlock block);
  // Sends the push registration when the push service has stored its
  // registration id ("registrionID"); the block gets the outcome (sign-in
  // passes none and does not wait).
  void updatePushWithResultBlock(MsgResultBlock block = {});
  // The address-book match: any dictionary reply is a success; the block gets
  // the entries of its "result" that carry a user id, in order.
  void matchAddressBookWithRequest(const QString& request,
                                   TypedResultBlock<QList<AddressBookMatch>> block);

 private:
  UserInfoModel() = default;
};
