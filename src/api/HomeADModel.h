#pragma once

#include <QString>

#include "core/net/ApiEndpoint.h"

// What the home screen, the shake flow, the ad and shop detail and the
// shake-code screens ask of the server. Each method reads the signed-in
// user's accountId, sign and userAreaID when called, adds "appid" "1", checks
// the reply and decrypts what the endpoint encrypts. The block runs once, on
// the main thread (an empty block is allowed). Stateless.
class HomeADModel {
 public:
  static const QString kAdvByIdFailureText;      // "未获取到活动详情"
  static const QString kShakeCodeFailureText;    // "查询摇奖码出错"
  static const QString kDetailEmptyText;         // "未获取到详情"
  static const QString kShakeResultFailureText;  // "摇奖结果有误,请稍后再试"

  static HomeADModel& sharedModel();

  // The ad list: {"data": items with "advid" and "imgpath" decrypted}. The
  // user sent is always the signed-in one, whatever `wlpUserId` holds.
  void queryAdvListWithPagecount(const QString& pagecount, const QString& typeId,
                                 const QString& wlpUserId, ModelResultBlock block);
  // The user's collected ads, in the same form; `userid` is not read either.
  void queryCollectListWithPagecount(const QString& pagecount, const QString& typeId,
                                     const QString& userid, ModelResultBlock block);
  // Collects ("2") or un-collects ("1") an ad; judged on "code". The first
  // argument is not read: the signed-in user's account id goes out.
  void queryCollectOrCancelAccountId(const QString& accountId, const QString& type,
                                     const QString& advId, ModelResultBlock block);
  // The "want" mark, with the caller's account id and sign; judged on "code";
  // the whole reply. A transport failure first closes the progress HUD.
  void IwangtWithAdvId(const QString& advId, const QString& accountId, const QString& sign,
                       ModelResultBlock block);
  // The last item of the detail's "data", five fields decrypted.
  void queryAdvDetailWithAdvid(const QString& advid, ModelResultBlock block);
  // The "data" object with "imgpath" decrypted.
  void queryAdvPrizeDetail2WithPrizeid(const QString& prizeid, bool isGamble,
                                       ModelResultBlock block);
  void queryShopDetailWithShopid(const QString& shopid, ModelResultBlock block);
  // The whole reply; only "status" "2" is a failure. A played shake (status
  // "0") whose won position is not in its award list is a failure too.
  void getShakeDataWithAdvid(const QString& advid, const QString& kpass, ModelResultBlock block);
  // The parsed object of the whole-encrypted "data".
  void queryAdvbyIdWithAdvid(const QString& advid, ModelResultBlock block);
  // The value of "data".
  void getAccountPoints(ModelResultBlock block);
  void addAccountShakeCountWithAdvid(const QString& advid, ModelResultBlock block);
  // The parsed object of the whole-encrypted "data".
  void queryshakecodeWithShakecode(const QString& shakecode, ModelResultBlock block);
  // {"data": types with "typeid" and "typename" decrypted}.
  void queryAdvType(ModelResultBlock block);

 private:
  HomeADModel() = default;
};
