/*
 * Sends each account request of the "user" area through ApiRequest::send: sign-in, registration,
 * verification codes, password changes, account binding, profile, push id and address-book
 * matching. Each request method puts its core values in the first map and the rest in the second,
 * then hands the caller's block over unchanged. Requests made before sign-in send the empty sign
 * whatever sign they are given; requests for a signed-in account pass the caller's sign through.
 * Device values come in two sets: six fields for sign-in and ten for registration.
 */
#include "api/UserInfoAPI.h"

// Every endpoint here shares the "user" area and the "wlp/mouser_618" module; they differ only by
// action.
const ApiEndpoint UserInfoAPI::kLogin{"user", "wlp/mouser_618", "login.do"};
const ApiEndpoint UserInfoAPI::kLoginForOther{"user", "wlp/mouser_618", "loginForOther.do"};
const ApiEndpoint UserInfoAPI::kRegCode{"user", "wlp/mouser_618", "regCode.do"};
const ApiEndpoint UserInfoAPI::kVerifyRegCode{"user", "wlp/mouser_618", "verifyRegCode.do"};
const ApiEndpoint UserInfoAPI::kRegister{"user", "wlp/mouser_618", "register.do"};
const ApiEndpoint UserInfoAPI::kRegisterForTaiwan{"user", "wlp/mouser_618", "registerForTaiwan.do"};
const ApiEndpoint UserInfoAPI::kForgetpasscode{"user", "wlp/mouser_618", "forgetpasscode.do"};
const ApiEndpoint UserInfoAPI::kUpdatePass{"user", "wlp/mouser_618", "updatePass.do"};
const ApiEndpoint UserInfoAPI::kBindPhone{"user", "wlp/mouser_618", "bindPhone.do"};
const ApiEndpoint UserInfoAPI::kQueryUserDetail{"user", "wlp/mouser_618", "queryUserDetail.do"};
const ApiEndpoint UserInfoAPI::kUploadhead{"user", "wlp/mouser_618", "uploadhead.do"};
const ApiEndpoint UserInfoAPI::kUpdateUserDetail{"user", "wlp/mouser_618", "updateUserDetail.do"};
const ApiEndpoint UserInfoAPI::kUpdateOldPass{"user", "wlp/mouser_618", "updateOldPass.do"};
const ApiEndpoint UserInfoAPI::kBindOtherAccount{"user", "wlp/mouser_618", "bindOtherAccount.do"};
const ApiEndpoint UserInfoAPI::kUpdatePush{"user", "wlp/mouser_618", "updatePush.do"};
const ApiEndpoint UserInfoAPI::kMatchingList{"user", "wlp/mouser_618", "matchingList.do"};

namespace {

// Requests made before sign-in mix the empty sign into the token.
const QString kEmptySign = QStringLiteral("");

// The six device fields sent with sign-in requests, under the server's key names as written here.
QVariantMap signInDevice(const UserInfoAPI::DeviceValues& d) {
  return QVariantMap{{"basiccode", d.basiccode},         {"appversion", d.appversion},
                     {"systemversion", d.systemversion}, {"type", d.type},
                     {"screenwidth", d.screenwidth},     {"screenhight", d.screenhight}};
}

// Registration sends the sign-in set plus platform, ifa, ip and mac, ten fields in all.
QVariantMap registrationDevice(const UserInfoAPI::DeviceValues& d) {
  QVariantMap plain = signInDevice(d);
  plain.insert("platform", d.platform);
  plain.insert("ifa", d.ifa);
  plain.insert("ip", d.ip);
  plain.insert("mac", d.mac);
  return plain;
}

}  // namespace

// A function-local static, built on first use and shared by every caller.
UserInfoAPI& UserInfoAPI::sharedAPI() {
  static UserInfoAPI api;
  return api;
}

void UserInfoAPI::loginWithPhone(const QString& phone, const QString& password,
                                 const DeviceValues& device, const QString& appid,
                                 const QString& sign, APIResultBlock result) {
  // As in every request made before sign-in here, the given sign is ignored in favour of
  // kEmptySign.
  Q_UNUSED(sign);
  ApiRequest::send(kLogin, QVariantMap{{"appid", appid}, {"password", password}, {"phone", phone}},
                   signInDevice(device), kEmptySign, std::move(result));
}

void UserInfoAPI::loginForOtherWithAccount(const QString& account, const QString& bindtype,
                                           const QString& nickname, const QString& headportrait,
                                           const DeviceValues& device, const QString& appid,
                                           const QString& sign, APIResultBlock result) {
  Q_UNUSED(sign);
  // bindtype and headportrait join the device fields in the second map, while account, appid and
  // nickname go in the first.
  QVariantMap plain = signInDevice(device);
  plain.insert("bindtype", bindtype);
  plain.insert("headportrait", headportrait);
  ApiRequest::send(kLoginForOther,
                   QVariantMap{{"account", account}, {"appid", appid}, {"nickname", nickname}},
                   plain, kEmptySign, std::move(result));
}

void UserInfoAPI::fetchAuthCodeWithPhone(const QString& phone, const QString& appid,
                                         const QString& sign, APIResultBlock result) {
  Q_UNUSED(sign);
  // No second-map values: the code request carries only appid and phone.
  ApiRequest::send(kRegCode, QVariantMap{{"appid", appid}, {"phone", phone}}, QVariantMap(),
                   kEmptySign, std::move(result));
}

void UserInfoAPI::verifyAuthCodeWithPhone(const QString& phone, const QString& code,
                                          const QString& vtype, const QString& appid,
                                          const QString& sign, APIResultBlock result) {
  Q_UNUSED(sign);
  // The code and its vtype travel in the second map, beside phone and appid in the first.
  ApiRequest::send(kVerifyRegCode, QVariantMap{{"appid", appid}, {"phone", phone}},
                   QVariantMap{{"code", code}, {"vtype", vtype}}, kEmptySign, std::move(result));
}

void UserInfoAPI::registerWithPhone(const QString& phone, const QString& password,
                                    const QString& regcode, const DeviceValues& device,
                                    const QString& appid, const QString& sign,
                                    APIResultBlock result) {
  Q_UNUSED(sign);
  // The registration code is added to the ten registration device fields.
  QVariantMap plain = registrationDevice(device);
  plain.insert("regcode", regcode);
  ApiRequest::send(kRegister,
                   QVariantMap{{"appid", appid}, {"password", password}, {"phone", phone}}, plain,
                   kEmptySign, std::move(result));
}

void UserInfoAPI::registerForTaiwanWithPhone(const QString& phone, const QString& password,
                                             const DeviceValues& device, const QString& appid,
                                             const QString& sign, APIResultBlock result) {
  Q_UNUSED(sign);
  // Unlike registerWithPhone, no regcode is sent; only the registration device fields go in the
  // second map.
  ApiRequest::send(kRegisterForTaiwan,
                   QVariantMap{{"appid", appid}, {"password", password}, {"phone", phone}},
                   registrationDevice(device), kEmptySign, std::move(result));
}

void UserInfoAPI::fetchAuthCodeForForgetpassWithPhone(const QString& phone, const QString& appid,
                                                      const QString& sign, APIResultBlock result) {
  Q_UNUSED(sign);
  // Same shape as fetchAuthCodeWithPhone, sent to the forgotten-password action instead.
  ApiRequest::send(kForgetpasscode, QVariantMap{{"appid", appid}, {"phone", phone}}, QVariantMap(),
                   kEmptySign, std::move(result));
}

void UserInfoAPI::resetPasswordForForgetpassWithPhone(const QString& phone, const QString& password,
                                                      const QString& verifycode,
                                                      const QString& basiccode,
                                                      const QString& appid, const QString& sign,
                                                      APIResultBlock result) {
  Q_UNUSED(sign);
  // The new password goes in the first map; the verification code and basiccode go in the second,
  // with no device fields.
  ApiRequest::send(kUpdatePass,
                   QVariantMap{{"appid", appid}, {"password", password}, {"phone", phone}},
                   QVariantMap{{"verifycode", verifycode}, {"basiccode", basiccode}}, kEmptySign,
                   std::move(result));
}

void UserInfoAPI::bindPhoneWithAccountId(const QString& accountId, const QString& phone,
                                         const QString& password, const QString& account,
                                         const QString& regcode, const QString& bindtype,
                                         const QString& appid, const QString& sign,
                                         APIResultBlock result) {
  QVariantMap plain;
  // Exactly one of regcode or bindtype is sent: a non-empty regcode wins and bindtype is then
  // dropped.
  if (!regcode.isEmpty())
    plain.insert("regcode", regcode);
  else
    plain.insert("bindtype", bindtype);
  // This call and the ones after it pass the caller's sign through rather than the empty sign.
  ApiRequest::send(kBindPhone,
                   QVariantMap{{"account", account},
                               {"accountId", accountId},
                               {"appid", appid},
                               {"password", password},
                               {"phone", phone}},
                   plain, sign, std::move(result));
}

void UserInfoAPI::queryUserDetailWithAccountId(const QString& accountId, const QString& appid,
                                               const QString& sign, APIResultBlock result) {
  // Only the account and appid are sent; the second map is empty.
  ApiRequest::send(kQueryUserDetail, QVariantMap{{"accountId", accountId}, {"appid", appid}},
                   QVariantMap(), sign, std::move(result));
}

void UserInfoAPI::uploadheadWithAccountId(const QString& accountId, const QString& headportrait,
                                          const QString& appid, const QString& sign,
                                          APIResultBlock result) {
  // The portrait value goes in the second map as given.
  ApiRequest::send(kUploadhead, QVariantMap{{"accountId", accountId}, {"appid", appid}},
                   QVariantMap{{"headportrait", headportrait}}, sign, std::move(result));
}

void UserInfoAPI::updateUserDetailWithAccountId(const QString& accountId,
                                                const QVariantMap& details, const QString& appid,
                                                const QString& sign, APIResultBlock result) {
  // accountId and appid are inserted after the details, so they replace any same keys in
  // `details`.
  QVariantMap encrypted = details;
  encrypted.insert("accountId", accountId);
  encrypted.insert("appid", appid);
  // Every detail goes in the first map; the second map is empty.
  ApiRequest::send(kUpdateUserDetail, encrypted, QVariantMap(), sign, std::move(result));
}

void UserInfoAPI::updateOldPassWithAccountId(const QString& accountId, const QString& oldpass,
                                             const QString& newpass, const QString& appid,
                                             const QString& sign, APIResultBlock result) {
  // Both passwords go in the first map with the account and appid; nothing goes in the second.
  ApiRequest::send(
      kUpdateOldPass,
      QVariantMap{
          {"accountId", accountId}, {"appid", appid}, {"newpass", newpass}, {"oldpass", oldpass}},
      QVariantMap(), sign, std::move(result));
}

void UserInfoAPI::bindOtherAccountWithAccountId(const QString& accountId, const QString& account,
                                                const QString& bindtype, const QString& appid,
                                                const QString& sign, APIResultBlock result) {
  // The other account goes in the first map and its bindtype in the second.
  ApiRequest::send(kBindOtherAccount,
                   QVariantMap{{"account", account}, {"accountId", accountId}, {"appid", appid}},
                   QVariantMap{{"bindtype", bindtype}}, sign, std::move(result));
}

void UserInfoAPI::updatePushWithAccountId(const QString& accountId, const QString& pushid,
                                          const QString& appid, const QString& sign,
                                          APIResultBlock result) {
  // The push id is the only value in the second map.
  ApiRequest::send(kUpdatePush, QVariantMap{{"accountId", accountId}, {"appid", appid}},
                   QVariantMap{{"pushid", pushid}}, sign, std::move(result));
}

void UserInfoAPI::matchAddressBookWithAccountId(const QString& accountId, const QString& appid,
                                                const QString& sign, const QString& request,
                                                APIResultBlock result) {
  // The caller's request text is sent unchanged under "request" in the second map.
  ApiRequest::send(kMatchingList, QVariantMap{{"accountId", accountId}, {"appid", appid}},
                   QVariantMap{{"request", request}}, sign, std::move(result));
}
