/*
 * Turns HomeADAPI's raw replies into typed results for the screens. Most public methods read the
 * shared user's account, area and sign at call time, send through HomeADAPI, and wrap the caller's
 * block in one of four adapters: a record list, the last detail item, a wholly encrypted "data"
 * object, or the plain "data" value. Each adapter captures the DES key of the same endpoint the
 * request goes to, so fields are decrypted with the key of the page that served them. The collect,
 * "want", prize detail, shake and extra-shake requests build their own reply lambdas instead.
 */
#include "api/HomeADModel.h"

#include "api/ApiLog.h"
#include "api/HomeADAPI.h"
#include "api/HomeADEndpoints.h"
#include "api/HomeModelSupport.h"
#include "api/ShakeAdvModel.h"
#include "core/model/UserInfoItem.h"
#include "platform/ProgressHud.h"

using namespace HomeModelSupport;
using namespace HomeADEndpoints;

// These texts replace the server message when a reply passes its status check but carries nothing
// usable. The first two go to wholeDataReply, the third to detailReply, and the fourth to the
// shake award check.
const QString HomeADModel::kAdvByIdFailureText = QStringLiteral("未获取到活动详情");
const QString HomeADModel::kShakeCodeFailureText = QStringLiteral("查询摇奖码出错");
const QString HomeADModel::kDetailEmptyText = QStringLiteral("未获取到详情");
const QString HomeADModel::kShakeResultFailureText = QStringLiteral("摇奖结果有误,请稍后再试");

namespace {

// Looked up on each call, so a change of signed-in user is seen by the next request.
UserInfoItem& user() {
  return UserInfoItem::sharedUser();
}

// A block for the list replies: the items as records, fields decrypted.
template <class Record>
JsonResultBlock recordListReply(const ApiEndpoint& endpoint, QStringList fields,
                                TypedResultBlock<QList<Record>> block) {
  // The key is read once when the adapter is built, at request time, and captured by value into
  // the reply lambda.
  const QString desKey = endpoint.keys().desKey;
  return [=](const std::optional<QJsonObject>& json, const QString& msg, bool ok) {
    handle(json, msg, ok, ReplyCheck::StatusZero, block, [&](const QJsonObject& reply) {
      // In each item of "data" the named fields are decrypted under the captured key before the
      // record is built.
      finish(block, decryptedRecords<Record>(reply.value(QLatin1String("data")), fields, desKey),
             msg, true);
    });
  };
}

// A block for the detail replies: the record of the last item of "data",
// fields decrypted.
APIResultBlock detailReply(const ApiEndpoint& endpoint, QStringList fields,
                           TypedResultBlock<AdvDetailModel> block) {
  // Captured at request time, as in recordListReply, and reused for both field decryption and the
  // record's own key.
  const QString desKey = endpoint.keys().desKey;
  return [=](const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
    handle(json, msg, ok, ReplyCheck::StatusZero, block, [&](const QVariantMap& reply) {
      const QVariant data = reply.value("data");
      QVariant last;
      // A non-empty list yields its last element and an object yields itself. For example, data
      // [{A},{B}] gives {B}, while an empty list or a scalar gives no item.
      if (data.typeId() == QMetaType::QVariantList && !data.toList().isEmpty())
        last = data.toList().constLast();
      else if (data.typeId() == QMetaType::QVariantMap)
        last = data;
      // No item to show is no success, whatever the status said.
      if (last.typeId() != QMetaType::QVariantMap)
        return finish(block, AdvDetailModel(), msg.isEmpty() ? HomeADModel::kDetailEmptyText : msg,
                      false);
      // The named fields are decrypted first, and the record then receives the same key for any
      // fields it decrypts itself.
      finish(block,
             AdvDetailModel::initWithDic(ApiReply::decryptFields(last, fields, desKey).toMap(),
                                         desKey),
             msg, true);
    });
  };
}

// A block for the whole-encrypted replies: the record of the parsed "data"
// object.
template <class Record>
APIResultBlock wholeDataReply(const ApiEndpoint& endpoint, QString failureText,
                              TypedResultBlock<Record> block) {
  // Same capture rule as the other adapters; the failure text is copied into the lambda.
  const QString desKey = endpoint.keys().desKey;
  return [=](const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
    handle(json, msg, ok, ReplyCheck::StatusZero, block, [&](const QVariantMap& reply) {
      // Here "data" is a single encrypted text holding the whole object; an empty optional means
      // it could not be decrypted or parsed.
      const auto parsed = ApiReply::decryptWholeData(reply.value("data"), desKey);
      // The screens read fields of an object: anything else is unreadable.
      if (!parsed || parsed->typeId() != QMetaType::QVariantMap)
        return finish(block, Record(), failureText, false);
      // Built through initWithDataDic, so each Record type used here must provide it.
      finish(block, Record::initWithDataDic(parsed->toMap()), msg, true);
    });
  };
}

// A block that hands over the value of "data" on status "0".
APIResultBlock dataValueReply(ModelResultBlock block) {
  // No key is needed: "data" is handed over as a QVariant of whatever type the reply holds.
  return [=](const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
    handle(json, msg, ok, ReplyCheck::StatusZero, block,
           [&](const QVariantMap& reply) { finish(block, reply.value("data"), msg, true); });
  };
}

}  // namespace

HomeADModel& HomeADModel::sharedModel() {
  static HomeADModel model;
  return model;
}

QString HomeADModel::listQueryKey(bool collection, const QString& pagecount,
                                  const QString& typeId) {
  const ApiEndpoint& endpoint = collection ? kQueryCollectAdvList : kQueryAdvList;
  // The fields are joined with NUL so that neighbours cannot run together. For example, pagecount
  // "1" with typeId "23" and pagecount "12" with typeId "3" give different keys. Including image
  // type, area, account and sign means any change of user yields a new key.
  return QStringList{endpoint.url(),      pagecount,          typeId,       currentImgType(),
                     user().userAreaID(), user().accountId(), user().sign()}
      .join(QChar(0));
}

void HomeADModel::queryAdvListWithPagecount(const QString& pagecount, const QString& typeId,
                                            const QString& wlpUserId, AdListBlock block) {
  // The parameter is ignored; the shared user's accountId is sent as "wlpUserId" instead.
  Q_UNUSED(wlpUserId);
  HomeADAPI::sharedAPI().queryAdvListWithPagecount(
      pagecount, currentImgType(), kAppId, user().userAreaID(), typeId, user().accountId(),
      user().sign(),
      recordListReply<HomeADListItem>(kQueryAdvList, {"advid", "imgpath"}, std::move(block)));
}

void HomeADModel::queryCollectListWithPagecount(const QString& pagecount, const QString& typeId,
                                                const QString& userid, AdListBlock block) {
  // Userid is ignored in favour of the shared user, and the page is always "0".
  Q_UNUSED(userid);
  HomeADAPI::sharedAPI().queryCollectADAPIListWithappid(
      kAppId, "0", currentImgType(), user().userAreaID(), pagecount, user().accountId(), typeId,
      user().sign(),
      recordListReply<HomeADListItem>(kQueryCollectAdvList, {"advid", "imgpath"},
                                      std::move(block)));
}

void HomeADModel::queryCollectOrCancelAccountId(const QString& accountId, const QString& type,
                                                const QString& advId, MsgResultBlock block) {
  // The caller's accountId is ignored; the shared user's account and sign are used.
  Q_UNUSED(accountId);
  HomeADAPI::sharedAPI().queryCollectDetailWithaccountId(
      user().accountId(), advId, type, user().sign(),
      [block = std::move(block)](const std::optional<QVariantMap>& json, const QString& msg,
                                 bool ok) {
        if (!block) return;
        // Success needs transport success, a reply and the code-based check, not the status "0"
        // check the adapters use.
        const bool passed = ok && json && ApiReply::passes(ReplyCheck::CodeSuccess, *json);
        const QString message =
            json ? json->value(QStringLiteral("message")).toString() : QString();
        if (passed) return block(message, ResultStatus::Ok);
        // On failure the server's "message" is preferred, falling back to the transport message
        // when it is empty.
        block(message.isEmpty() ? msg : message, ResultStatus::Failed);
      });
}

void HomeADModel::IwangtWithAdvId(const QString& advId, const QString& accountId,
                                  const QString& sign, MsgResultBlock block) {
  // Unlike the other methods, this one sends the caller's accountId and sign, not the shared
  // user's.
  HomeADAPI::sharedAPI().queryIWantWithaccountId(
      accountId, advId, sign,
      [block = std::move(block)](const std::optional<QVariantMap>& json, const QString& msg,
                                 bool ok) {
        if (!ok || !json) {
          // The HUD is dismissed here only when no reply came back; with a reply, dismissing it is
          // left to the block's owner.
          ProgressHud::dismiss();
          if (block) block(msg, ResultStatus::Failed);
          return;
        }
        // The text is taken from "message", then "msg", then the transport message, whichever is
        // first non-empty.
        QString text = json->value("message").toString();
        if (text.isEmpty()) text = json->value("msg").toString();
        if (text.isEmpty()) text = msg;
        if (block)
          block(text, ApiReply::passes(ReplyCheck::CodeSuccess, *json) ? ResultStatus::Ok
                                                                       : ResultStatus::Failed);
      });
}

void HomeADModel::queryAdvDetailWithAdvid(const QString& advid,
                                          TypedResultBlock<AdvDetailModel> block) {
  HomeADAPI::sharedAPI().queryAdvDetailWithAdvid(
      advid, user().accountId(), kAppId, user().sign(),
      detailReply(kQueryAdvDetail, {"advid", "logo", "bigimg", "prizeid", "prizeimgpath"},
                  std::move(block)));
}

void HomeADModel::queryAdvPrizeDetail2WithPrizeid(const QString& prizeid, bool isGamble,
                                                  ReplyResultBlock block) {
  // The key is taken from the same endpoint the request goes to, before the call.
  const QString desKey = kQueryAdvPrizeDetail2.keys().desKey;
  HomeADAPI::sharedAPI().queryAdvPrizeDetail2WithPrizeid(
      prizeid, isGamble, kAppId, user().sign(),
      [block = std::move(block), desKey](const std::optional<QVariantMap>& json, const QString& msg,
                                         bool ok) {
        handle(json, msg, ok, ReplyCheck::StatusZero, block, [&](const QVariantMap& reply) {
          // Only imgpath is decrypted. If "data" is not an object, toMap yields an empty map,
          // which is still handed over as success.
          finish(block, ApiReply::decryptFields(reply.value("data"), {"imgpath"}, desKey).toMap(),
                 msg, true);
        });
      });
}

void HomeADModel::queryShopDetailWithShopid(const QString& shopid,
                                            TypedResultBlock<AdvDetailModel> block) {
  HomeADAPI::sharedAPI().queryShopDetailWithShopid(
      shopid, kAppId, user().sign(),
      detailReply(kQueryShopDetail, {"shopid", "logo", "bigimg", "prizeid", "prizeimgpath"},
                  std::move(block)));
}

void HomeADModel::getShakeDataWithAdvid(const QString& advid, const QString& kpass,
                                        ShakeResultBlock block) {
  const QString desKey = kGetShakeData.keys().desKey;
  HomeADAPI::sharedAPI().getShakeDataWithAdvid(
      advid, kAppId, user().accountId(), kpass, user().sign(),
      [block = std::move(block), desKey](const std::optional<QVariantMap>& json, const QString& msg,
                                         bool ok) {
        // Without a reply the block gets a default ShakeResult and Failed.
        if (!ok || !json) return finish(block, ShakeResult(), msg, false);
        // The reply is parsed before the check, so a rejected reply still hands over what it held.
        const ShakeResult result = ShakeResult::fromReply(*json, desKey);
        // A reply failing the NotTwo check ends Failed with the transport message but keeps the
        // parsed result.
        if (!ApiReply::passes(ReplyCheck::NotTwo, *json)) return finish(block, result, msg, false);
        // A played shake must name one of its awards: the games index the
        // award list with it.
        if (result.status == ShakeResult::Status::Played && !result.award.wonAwardIndex()) {
          // The caller then gets kShakeResultFailureText rather than the server's message,
          // together with the parsed result.
          qCWarning(lcApi) << "shake reply names no award of its list";
          return finish(block, result, kShakeResultFailureText, false);
        }
        finish(block, result, msg, true);
      });
}

void HomeADModel::queryAdvbyIdWithAdvid(const QString& advid,
                                        TypedResultBlock<HomeADListItem> block) {
  // Sends the current image type so the returned record's images match the screen.
  HomeADAPI::sharedAPI().queryAdvbyIdWithAdvid(
      advid, kAppId, user().accountId(), currentImgType(), user().sign(),
      wholeDataReply(kQueryAdvbyId, kAdvByIdFailureText, std::move(block)));
}

void HomeADModel::getAccountPoints(ModelResultBlock block) {
  // The points arrive as the raw "data" value and are not decrypted here.
  HomeADAPI::sharedAPI().getAccountPointsWithAccountId(user().accountId(), kAppId, user().sign(),
                                                       dataValueReply(std::move(block)));
}

void HomeADModel::addAccountShakeCountWithAdvid(const QString& advid, MsgResultBlock block) {
  HomeADAPI::sharedAPI().addAccountShakeCountWithAccountId(
      user().accountId(), kAppId, advid, user().sign(),
      [block = std::move(block)](const std::optional<QVariantMap>& json, const QString& msg,
                                 bool ok) {
        // The block always receives the transport message; success needs a reply whose status is
        // "0".
        if (block) block(msg, ok && json && ApiReply::passes(ReplyCheck::StatusZero, *json));
      });
}

void HomeADModel::queryshakecodeWithShakecode(const QString& shakecode,
                                              TypedResultBlock<ShakeCodeItem> block) {
  // The parsed object becomes a ShakeCodeItem, or Failed with kShakeCodeFailureText when it cannot
  // be read.
  HomeADAPI::sharedAPI().queryshakecodeWithAccountId(
      user().accountId(), kAppId, shakecode, user().sign(),
      wholeDataReply(kQueryshakecode, kShakeCodeFailureText, std::move(block)));
}

void HomeADModel::queryAdvType(AdTypeListBlock block) {
  // Typeid and typename are decrypted in every ad type before the records are built.
  HomeADAPI::sharedAPI().queryAdvTypeWithAppid(
      kAppId, user().userAreaID(),
      recordListReply<HomeADTypeItem>(kQueryAdvType, {"typeid", "typename"}, std::move(block)));
}
