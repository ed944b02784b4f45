#pragma once

#include <QList>
#include <QString>

#include "api/AdvDetailModel.h"
#include "api/HomeADListItem.h"
#include "api/HomeADTypeItem.h"
#include "api/ShakeAdvModel.h"
#include "api/ShakeCodeItem.h"
#include "core/net/ApiEndpoint.h"

// What the home screen, the shake flow, the ad and shop detail and the
// shake-code screens ask of the server. Each method reads the signed-in
// user's accountId, sign and userAreaID when called, adds "appid" "1", checks
// the reply and decrypts what the endpoint encrypts. The block runs once, on
// the main thread (an empty block is allowed). Stateless.
//
// A failure gives the list and record blocks an empty value; the dictionary
// blocks (ReplyResultBlock) get the reply, or nothing, as the server sent it.
class HomeADModel {
 public:
  using AdListBlock = TypedResultBlock<QList<HomeADListItem>>;
  using AdTypeListBlock = TypedResultBlock<QList<HomeADTypeItem>>;
  using ShakeResultBlock = TypedResultBlock<ShakeResult>;

  static const QString kAdvByIdFailureText;      // "未获取到活动详情"
  static const QString kShakeCodeFailureText;    // "查询摇奖码出错"
  static const QString kDetailEmptyText;         // "未获取到详情"
  static const QString kShakeResultFailureText;  // "摇奖结果有误,请稍后再试"

  static HomeADModel& sharedModel();

  // What a list query (the ads, or the collected ads when `collection`) sends
  // when made now: the server, the endpoint and every parameter, the
  // signed-in user's included, as one text. Two queries with the same key ask
  // for the same list.
  static QString listQueryKey(bool collection, const QString& pagecount, const QString& typeId);

  // The ads, "advid" and "imgpath" decrypted. The user sent is always the
  // signed-in one, whatever `wlpUserId` holds.
  void queryAdvListWithPagecount(const QString& pagecount, const QString& typeId,
                                 const QString& wlpUserId, AdListBlock block);
  // The user's collected ads, in the same form; `userid` is not read either.
  void queryCollectListWithPagecount(const QString& pagecount, const QString& typeId,
                                     const QString& userid, AdListBlock block);
  // Collects ("2") or un-collects ("1") an ad; judged on "code". The first
  // argument is not read: the signed-in user's account id goes out. The
  // message is the text to show: the reply's "message" (on a failure without
  // one, the usual message).
  void queryCollectOrCancelAccountId(const QString& accountId, const QString& type,
                                     const QString& advId, MsgResultBlock block);
  // The "want" mark, with the caller's account id and sign; judged on "code".
  // The message is the reply's "message", else its "msg", else the request's
  // own text. A transport failure first closes the progress HUD.
  void IwangtWithAdvId(const QString& advId, const QString& accountId, const QString& sign,
                       MsgResultBlock block);
  // The record of the last item of the detail's "data", five fields
  // decrypted, its awards decrypted with the endpoint's key. No item is a
  // failure (the message, or kDetailEmptyText).
  void queryAdvDetailWithAdvid(const QString& advid, TypedResultBlock<AdvDetailModel> block);
  // The "data" object with "imgpath" decrypted.
  void queryAdvPrizeDetail2WithPrizeid(const QString& prizeid, bool isGamble,
                                       ReplyResultBlock block);
  // The same for a shop.
  void queryShopDetailWithShopid(const QString& shopid, TypedResultBlock<AdvDetailModel> block);
  // The shake, parsed (ShakeResult); only "status" "2" is a failure. A played
  // shake whose won position is not in its award list is a failure too, with
  // its result. A transport failure gives an empty result.
  void getShakeDataWithAdvid(const QString& advid, const QString& kpass, ShakeResultBlock block);
  // The ad made from the parsed object of the whole-encrypted "data"; data
  // that is no object is a failure (kAdvByIdFailureText).
  void queryAdvbyIdWithAdvid(const QString& advid, TypedResultBlock<HomeADListItem> block);
  // The value of "data", whatever the server put there.
  void getAccountPoints(ModelResultBlock block);
  // One more shake of the ad for a share; status "0" is success.
  void addAccountShakeCountWithAdvid(const QString& advid, MsgResultBlock block);
  // What the code leads to, from the parsed object of the whole-encrypted
  // "data"; data that is no object is a failure (kShakeCodeFailureText).
  void queryshakecodeWithShakecode(const QString& shakecode, TypedResultBlock<ShakeCodeItem> block);
  // The ad types, "typeid" and "typename" decrypted.
  void queryAdvType(AdTypeListBlock block);

 private:
  HomeADModel() = default;
};
