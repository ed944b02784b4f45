// The signed-in user's side of UserInfoModel: refresh, head image, profile
// fields, password change, social binding, push registration and the
// address-book match.
#include "api/ApiLog.h"
#include "api/UserInfoModel.h"
#include "api/UserInfoReplies.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/model/UserInfoItem.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

using namespace UserInfoReplies;

const QString UserInfoModel::kNoPushRegistrationText = QStringLiteral("推送服务尚未注册");

namespace {

UserInfoItem& user() {
  return UserInfoItem::sharedUser();
}

// Status "0" and a "data" that decrypts to an object: `store` writes what the
// reply changes, then the record is archived, kFLNotificationForUserInfoUpdate
// posted and the block called.
//
// The reply belongs to the sign the request left with. When the user has
// signed out or another user has signed in since (a binding signs out right
// after asking for a refresh), the reply changes nothing: no record, no
// archive, no notification, and the block hears of a failure.
APIResultBlock userObjectReply(const ApiEndpoint& endpoint, MsgResultBlock block,
                               std::function<void(const QVariantMap&)> store) {
  const QString desKey = endpoint.keys().desKey;
  const QString sentSign = user().sign();
  return [=](const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
    handle(json, msg, ok, ReplyCheck::StatusZero, block, [&](const QVariantMap& reply) {
      if (user().sign() != sentSign) {
        qCInfo(lcApi) << "user reply dropped: the sign-in changed while it was on its way";
        return finish(block, BaseAPI::kDataFailureText, ResultStatus::Failed);
      }
      const auto parsed = ApiReply::decryptWholeData(reply.value("data"), desKey);
      if (!parsed || parsed->typeId() != QMetaType::QVariantMap)
        return finish(block, BaseAPI::kDataFailureText, ResultStatus::Failed);
      store(parsed->toMap());
      if (!user().archive()) qCWarning(lcApi) << "user record could not be archived";
      NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoUpdate);
      finish(block, msg, ResultStatus::Ok);
    });
  };
}

}  // namespace

void UserInfoModel::queryUserDetail(MsgResultBlock block) {
  UserInfoAPI::sharedAPI().queryUserDetailWithAccountId(
      user().accountId(), kAppId, user().sign(),
      userObjectReply(UserInfoAPI::kQueryUserDetail, std::move(block),
                      [](const QVariantMap& object) { user().updateUser(object); }));
}

void UserInfoModel::uploadheadWithHeadportrait(const QByteArray& image, MsgResultBlock block) {
  if (image.isEmpty()) return finish(block, BaseAPI::kDataFailureText, ResultStatus::Failed);
  UserInfoAPI::sharedAPI().uploadheadWithAccountId(
      user().accountId(), QString::fromLatin1(image.toHex()), kAppId, user().sign(),
      userObjectReply(UserInfoAPI::kUploadhead, std::move(block), [](const QVariantMap& object) {
        // Only the head image's address changes.
        user().updateUser(QVariantMap{{"headportrait", object.value("headportrait")}});
      }));
}

void UserInfoModel::updateUserDetailWithNickname(const UserDetailFields& fields,
                                                 MsgResultBlock block) {
  QVariantMap details;
  auto add = [&](const char* key, const std::optional<QString>& value) {
    if (value) details.insert(QString::fromLatin1(key), *value);
  };
  add("nickname", fields.nickname);
  add("linkname", fields.linkname);
  add("msisdn", fields.msisdn);
  add("address", fields.address);
  add("bankno", fields.bankno);
  add("bankname", fields.bankname);
  add("realname", fields.realname);
  add("qq", fields.qq);
  add("email", fields.email);
  add("age", fields.age);
  add("sex", fields.sex);
  add("income", fields.income);
  if (!fields.favorite.isEmpty()) details.insert("favorite", fields.favorite.join(','));
  add("occupation", fields.occupation);
  UserInfoAPI::sharedAPI().updateUserDetailWithAccountId(
      user().accountId(), details, kAppId, user().sign(), statusReply(std::move(block)));
}

void UserInfoModel::updateOldPassOldpass(const QString& oldpass, const QString& newpass,
                                         MsgResultBlock block) {
  // The launch signs in silently with the kept password: once the server has
  // taken the new one, the record keeps that instead (when it keeps one, and
  // only for the user who asked).
  const QString sentSign = user().sign();
  UserInfoAPI::sharedAPI().updateOldPassWithAccountId(
      user().accountId(), oldpass, newpass, kAppId, sentSign,
      statusReply(
          [sentSign, newpass, block = std::move(block)](const QString& msg, ResultStatus status) {
            UserInfoItem& record = user();
            if (status && record.sign() == sentSign && !record.password().isEmpty()) {
              record.setPassword(newpass);
              if (!record.archive()) qCWarning(lcApi) << "user record could not be archived";
            }
            finish(block, msg, status);
          }));
}

void UserInfoModel::bindOtherAccountWithAccount(const QString& account, const QString& bindtype,
                                                MsgResultBlock block) {
  UserInfoAPI::sharedAPI().bindOtherAccountWithAccountId(
      user().accountId(), account, bindtype, kAppId, user().sign(), statusReply(std::move(block)));
}

void UserInfoModel::updatePushWithResultBlock(MsgResultBlock block) {
  const QString registration =
      UserDefaults::standard().string(FLLiteralDefaultsKeys::kRegistrionID);
  if (registration.isEmpty()) {
    qCDebug(lcApi) << "push registration skipped: the push service has not registered";
    return finish(block, kNoPushRegistrationText, ResultStatus::Failed);
  }
  UserInfoAPI::sharedAPI().updatePushWithAccountId(user().accountId(), user().pushid(), kAppId,
                                                   user().sign(), statusReply(std::move(block)));
}

void UserInfoModel::matchAddressBookWithRequest(const QString& request,
                                                TypedResultBlock<QList<AddressBookMatch>> block) {
  UserInfoAPI::sharedAPI().matchAddressBookWithAccountId(
      user().accountId(), kAppId, user().sign(), request,
      [block = std::move(block)](const std::optional<QVariantMap>& json, const QString& msg,
                                 bool ok) {
        if (!block) return;
        if (!ok || !json) return block({}, msg, ResultStatus::Failed);
        QList<AddressBookMatch> matches;
        for (const QVariant& v : json->value("result").toList()) {
          const QVariantMap entry = v.toMap();
          const QVariant userId = entry.value("userId");
          // An entry without a user id matched nobody.
          if (userId.isValid() && !userId.isNull())
            matches << AddressBookMatch::initWithDataDic(entry);
        }
        block(matches, msg, ResultStatus::Ok);
      });
}
