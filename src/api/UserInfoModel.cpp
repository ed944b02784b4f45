/*
 * Implements the before-sign-in half of UserInfoModel and the reply helpers both halves share.
 * Each public method gathers device values or the stored record's credentials, hands them to
 * UserInfoAPI, and gets back a callback built from statusReply() or handle(). The two sign-in
 * paths decrypt the reply's "data" into a user object, write it into the shared UserInfoItem,
 * archive it and post the sign-in notifications before the block runs. The other methods only
 * report the message and the status.
 */
#include "api/UserInfoModel.h"

#include "api/ApiLog.h"
#include "api/UserInfoReplies.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ServerSettings.h"
#include "platform/MainScreen.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

using namespace UserInfoReplies;

namespace {

// Passed as the sign of every request sent before sign-in.
const QString kEmptySign = QStringLiteral("");

UserInfoItem& user() {
  return UserInfoItem::sharedUser();
}

// The decrypted user object of a sign-in reply, or nothing.
std::optional<QVariantMap> userObject(const QVariantMap& reply, const ApiEndpoint& endpoint) {
  // The whole "data" field is decrypted with the endpoint's own DES key. A failed decryption or a
  // result that is not an object gives nullopt, so callers report a data failure and store
  // nothing.
  const auto parsed = ApiReply::decryptWholeData(reply.value("data"), endpoint.keys().desKey);
  if (!parsed || parsed->typeId() != QMetaType::QVariantMap) return std::nullopt;
  return parsed->toMap();
}

// Both sign-in paths post this same pair in this order: info changed, then login.
void postSignedIn() {
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
  NotificationCenter::defaultCenter().post(kFLNotificationForUserLogin);
}

}  // namespace

namespace UserInfoReplies {

// The check is copied into the callback. On success the block gets the server's own message with
// Ok, and nothing in the reply is read.
APIResultBlock statusReply(MsgResultBlock block, ReplyCheck check) {
  return [block = std::move(block), check](const std::optional<QVariantMap>& json,
                                           const QString& msg, bool ok) {
    handle(json, msg, ok, check, block,
           [&](const QVariantMap&) { finish(block, msg, ResultStatus::Ok); });
  };
}

// Failed transport, no JSON, and a reply failing the check all end the same way: the block gets
// the transport message with Failed. On success, onSuccess must call finish itself, because handle
// does not.
void handle(const std::optional<QVariantMap>& json, const QString& msg, bool ok, ReplyCheck check,
            const MsgResultBlock& block,
            const std::function<void(const QVariantMap& reply)>& onSuccess) {
  if (!ok || !json || !ApiReply::passes(check, *json))
    return finish(block, msg, ResultStatus::Failed);
  onSuccess(*json);
}

}  // namespace UserInfoReplies

UserInfoModel& UserInfoModel::sharedModel() {
  static UserInfoModel model;
  return model;
}

// Read from the server settings at each call; nothing is cached here.
QString UserInfoModel::defaultBindPassword() {
  return ServerSettings::shared().bindDefaultPassword();
}

// Read fresh on every call. Screen sizes are truncated to whole numbers, so a width of 414.7 is
// sent as "414".
UserInfoAPI::DeviceValues UserInfoModel::deviceValues() {
  const QSizeF screen = MainScreen::bounds();
  UserInfoAPI::DeviceValues d;
  d.basiccode = FLClient::getUDID();
  d.appversion = FLClient::getAppVersion();
  d.systemversion = FLClient::getSystemVersion();
  d.type = QStringLiteral("1");
  d.screenwidth = QString::number(int(screen.width()));
  d.screenhight = QString::number(int(screen.height()));
  d.platform = QStringLiteral("官方版");
  // The same device identifier goes out as both basiccode and ifa.
  d.ifa = d.basiccode;
  d.ip = FLClient::getIP();
  d.mac = FLClient::callMAC2();
  return d;
}

void UserInfoModel::loginWithPhone(const QString& phone, const QString& password,
                                   MsgResultBlock block) {
  UserInfoAPI::sharedAPI().loginWithPhone(
      phone, password, deviceValues(), kAppId, kEmptySign,
      [this, phone, password, block = std::move(block)](const std::optional<QVariantMap>& json,
                                                        const QString& msg, bool ok) {
        // Password sign-in checks an integer status, not the StatusZero check that statusReply
        // uses by default.
        handle(json, msg, ok, ReplyCheck::IntegerStatus, block, [&](const QVariantMap& reply) {
          const auto object = userObject(reply, UserInfoAPI::kLogin);
          // A reply that passes the status check but has no decryptable user object still fails.
          // The block gets the data-failure text, and defaults, the record and the notifications
          // stay untouched.
          if (!object) return finish(block, BaseAPI::kDataFailureText, ResultStatus::Failed);

          UserDefaults& defaults = UserDefaults::standard();
          defaults.set(kUserDefaultsLastUserAccountId, phone);
          defaults.synchronize();
          defaults.set(kUserDefaultsBindPhone, QStringLiteral("1"));
          defaults.synchronize();

          UserInfoItem& record = user();
          // The password is set before updateUser and archive(), so the archive that follows
          // includes it.
          record.setPassword(password);
          record.updateUser(*object);
          // An archive failure is only logged; the sign-in is still reported as Ok.
          if (!record.archive()) qCWarning(lcApi) << "sign-in record could not be archived";

          postSignedIn();
          // Started with no block and not awaited. Without a push registration id it ends at once
          // with nothing sent.
          updatePushWithResultBlock();
          finish(block, msg, ResultStatus::Ok);
        });
      });
}

void UserInfoModel::loginForOtherWithAccount(const QString& account, const QString& bindtype,
                                             const QString& nickname, const QString& headportrait,
                                             TypedResultBlock<SocialSignIn> block) {
  UserInfoAPI::sharedAPI().loginForOtherWithAccount(
      account, bindtype, nickname, headportrait, deviceValues(), kAppId, kEmptySign,
      [account, block = std::move(block)](const std::optional<QVariantMap>& json,
                                          const QString& msg, bool ok) {
        // On failure the block gets a default-constructed SocialSignIn.
        const auto fail = [&](const QString& text) {
          if (block) block(SocialSignIn(), text, ResultStatus::Failed);
        };
        // These are the same three checks handle() makes, written out here because this block's
        // type is TypedResultBlock rather than MsgResultBlock.
        if (!ok || !json || !ApiReply::passes(ReplyCheck::IntegerStatus, *json)) return fail(msg);
        const auto object = userObject(*json, UserInfoAPI::kLoginForOther);
        if (!object) return fail(BaseAPI::kDataFailureText);

        QVariantMap stored = *object;
        // Only the stored copy gets "account", which replaces any "account" key the reply had. The
        // isbind flag below is read from the unmodified object.
        stored.insert("account", account);
        UserInfoItem& record = user();
        record.updateUser(stored);
        if (!record.archive()) qCWarning(lcApi) << "sign-in record could not be archived";

        postSignedIn();
        // A missing "isbind" reads as false, which means no phone is bound.
        if (block) block(SocialSignIn{object->value("isbind").toBool()}, msg, ResultStatus::Ok);
      });
}

void UserInfoModel::fetchAuthCodeWithPhone(const QString& phone, MsgResultBlock block) {
  UserInfoAPI::sharedAPI().fetchAuthCodeWithPhone(phone, kAppId, kEmptySign,
                                                  statusReply(std::move(block)));
}

void UserInfoModel::verifyAuthCodeWithPhone(const QString& phone, const QString& code,
                                            const QString& vtype, MsgResultBlock block) {
  UserInfoAPI::sharedAPI().verifyAuthCodeWithPhone(phone, code, vtype, kAppId, kEmptySign,
                                                   statusReply(std::move(block)));
}

void UserInfoModel::registerWithPhone(const QString& phone, const QString& password,
                                      const QString& regcode, MsgResultBlock block) {
  UserInfoAPI::sharedAPI().registerWithPhone(phone, password, regcode, deviceValues(), kAppId,
                                             kEmptySign, statusReply(std::move(block)));
}

void UserInfoModel::registerForTaiwanWithPhone(const QString& phone, const QString& password,
                                               MsgResultBlock block) {
  UserInfoAPI::sharedAPI().registerForTaiwanWithPhone(phone, password, deviceValues(), kAppId,
                                                      kEmptySign, statusReply(std::move(block)));
}

void UserInfoModel::fetchAuthCodeForForgetpassWithPhone(const QString& phone,
                                                        MsgResultBlock block) {
  UserInfoAPI::sharedAPI().fetchAuthCodeForForgetpassWithPhone(phone, kAppId, kEmptySign,
                                                               statusReply(std::move(block)));
}

void UserInfoModel::resetPasswordForForgetpassWithPhone(const QString& phone,
                                                        const QString& password,
                                                        const QString& verifycode,
                                                        MsgResultBlock block) {
  // Password reset sends only the device identifier as basiccode, not the full device values.
  UserInfoAPI::sharedAPI().resetPasswordForForgetpassWithPhone(
      phone, password, verifycode, FLClient::getUDID(), kAppId, kEmptySign,
      statusReply(std::move(block)));
}

void UserInfoModel::bindPhoneWithPhone(const QString& phone, const QString& password,
                                       const QString& regcode, const QString& bindtype,
                                       MsgResultBlock block) {
  // The account id, account and sign come from the current record, so this needs a signed-in user.
  // A successful binding writes nothing back.
  UserInfoItem& record = user();
  UserInfoAPI::sharedAPI().bindPhoneWithAccountId(record.accountId(), phone, password,
                                                  record.account(), regcode, bindtype, kAppId,
                                                  record.sign(), statusReply(std::move(block)));
}
