#pragma once

#include <QString>
#include <QVariantMap>

#include "core/net/ApiEndpoint.h"

// The account module "wlp/mouser_618" (keys in the settings group "user"):
// sign-in, social sign-in, SMS codes, registration, password reset, phone
// binding, the profile, the push registration and the address-book match.
// Each method sends one request (every value as the caller gives it) and hands
// the HTTP layer's result to `result` unchanged. Stateless; main thread only.
//
// Requests before sign-in are signed with the empty sign whatever `sign`
// holds; the others with `sign`.
class UserInfoAPI {
 public:
  static const ApiEndpoint kLogin;
  static const ApiEndpoint kLoginForOther;
  static const ApiEndpoint kRegCode;
  static const ApiEndpoint kVerifyRegCode;
  static const ApiEndpoint kRegister;
  static const ApiEndpoint kRegisterForTaiwan;
  static const ApiEndpoint kForgetpasscode;
  static const ApiEndpoint kUpdatePass;
  static const ApiEndpoint kBindPhone;
  static const ApiEndpoint kQueryUserDetail;
  static const ApiEndpoint kUploadhead;
  static const ApiEndpoint kUpdateUserDetail;
  static const ApiEndpoint kUpdateOldPass;
  static const ApiEndpoint kBindOtherAccount;
  static const ApiEndpoint kUpdatePush;
  static const ApiEndpoint kMatchingList;

  // The device values that registration and sign-in send as they are.
  struct DeviceValues {
    QString basiccode;
    QString appversion;
    QString systemversion;
    QString type;
    QString screenwidth;
    QString screenhight;
    // Registration only.
    QString platform;
    QString ifa;
    QString ip;
    QString mac;
  };

  static UserInfoAPI& sharedAPI();

  void loginWithPhone(const QString& phone, const QString& password, const DeviceValues& device,
                      const QString& appid, const QString& sign, APIResultBlock result);
  void loginForOtherWithAccount(const QString& account, const QString& bindtype,
                                const QString& nickname, const QString& headportrait,
                                const DeviceValues& device, const QString& appid,
                                const QString& sign, APIResultBlock result);
  void fetchAuthCodeWithPhone(const QString& phone, const QString& appid, const QString& sign,
                              APIResultBlock result);
  void verifyAuthCodeWithPhone(const QString& phone, const QString& code, const QString& vtype,
                               const QString& appid, const QString& sign, APIResultBlock result);
  void registerWithPhone(const QString& phone, const QString& password, const QString& regcode,
                         const DeviceValues& device, const QString& appid, const QString& sign,
                         APIResultBlock result);
  void registerForTaiwanWithPhone(const QString& phone, const QString& password,
                                  const DeviceValues& device, const QString& appid,
                                  const QString& sign, APIResultBlock result);
  void fetchAuthCodeForForgetpassWithPhone(const QString& phone, const QString& appid,
                                           const QString& sign, APIResultBlock result);
  void resetPasswordForForgetpassWithPhone(const QString& phone, const QString& password,
                                           const QString& verifycode, const QString& basiccode,
                                           const QString& appid, const QString& sign,
                                           APIResultBlock result);
  // Sends "regcode" when the code is not empty, otherwise "bindtype".
  void bindPhoneWithAccountId(const QString& accountId, const QString& phone,
                              const QString& password, const QString& account,
                              const QString& regcode, const QString& bindtype, const QString& appid,
                              const QString& sign, APIResultBlock result);

  void queryUserDetailWithAccountId(const QString& accountId, const QString& appid,
                                    const QString& sign, APIResultBlock result);
  // `headportrait`: the image bytes as lower-case hexadecimal text.
  void uploadheadWithAccountId(const QString& accountId, const QString& headportrait,
                               const QString& appid, const QString& sign, APIResultBlock result);
  // `details`: the profile fields to send, keyed by their request keys
  // ("nickname", "favorite" as one text...); every one is encrypted.
  void updateUserDetailWithAccountId(const QString& accountId, const QVariantMap& details,
                                     const QString& appid, const QString& sign,
                                     APIResultBlock result);
  void updateOldPassWithAccountId(const QString& accountId, const QString& oldpass,
                                  const QString& newpass, const QString& appid, const QString& sign,
                                  APIResultBlock result);
  void bindOtherAccountWithAccountId(const QString& accountId, const QString& account,
                                     const QString& bindtype, const QString& appid,
                                     const QString& sign, APIResultBlock result);
  void updatePushWithAccountId(const QString& accountId, const QString& pushid,
                               const QString& appid, const QString& sign, APIResultBlock result);
  void matchAddressBookWithAccountId(const QString& accountId, const QString& appid,
                                     const QString& sign, const QString& request,
                                     APIResultBlock result);

 private:
  UserInfoAPI() = default;
};
