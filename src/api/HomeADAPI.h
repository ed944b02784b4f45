#pragma once

#include <QString>

#include "core/net/BaseAPI.h"

// The requests of the home ads area: the ad list, collected ads, collecting,
// the "want" mark, ad, prize and shop details, the shake, one ad by id, the
// user's points, an extra shake, shake codes and the ad types. Each method
// sends one request and hands the HTTP layer's result to `result` unchanged;
// the lists (ads, collected ads, ad types) hand over the reply as the parsed object, read straight
// into records. Stateless; main thread only.
class HomeADAPI {
 public:
  static HomeADAPI& sharedAPI();

  // "queryAdvList.do": `userid` goes out as "wlpUserId"; the token is over the
  // empty sign whatever `sign` holds; "pages" is always "0".
  void queryAdvListWithPagecount(const QString& pagecount, const QString& imgtype,
                                 const QString& appid, const QString& areaid, const QString& typeId,
                                 const QString& userid, const QString& sign,
                                 JsonResultBlock result);
  // "queryCollectAdvList.do" (GET): `pages` is not used ("pages" is "0");
  // `userid` goes out as "accountId".
  void queryCollectADAPIListWithappid(const QString& appid, const QString& pages,
                                      const QString& imgtype, const QString& areaid,
                                      const QString& pagecount, const QString& userid,
                                      const QString& typeId, const QString& sign,
                                      JsonResultBlock result);
  // "collectAdv.do": type "2" collects, "1" un-collects.
  void queryCollectDetailWithaccountId(const QString& accountId, const QString& advId,
                                       const QString& type, const QString& sign,
                                       APIResultBlock result);
  // "add.do" of "wlp/iWant_618".
  void queryIWantWithaccountId(const QString& accountId, const QString& advId, const QString& sign,
                               APIResultBlock result);
  // "queryAdvDetail.do": `accountId` goes out as "wlpUserId"; empty sign.
  void queryAdvDetailWithAdvid(const QString& advid, const QString& accountId, const QString& appid,
                               const QString& sign, APIResultBlock result);
  // "queryAdvPrizeDetail2.do": `isGamble` adds "flag" "1"; empty sign.
  void queryAdvPrizeDetail2WithPrizeid(const QString& prizeid, bool isGamble, const QString& appid,
                                       const QString& sign, APIResultBlock result);
  // "queryShopDetail.do": empty sign.
  void queryShopDetailWithShopid(const QString& shopid, const QString& appid, const QString& sign,
                                 APIResultBlock result);
  void getShakeDataWithAdvid(const QString& advid, const QString& appid, const QString& accountId,
                             const QString& kpass, const QString& sign, APIResultBlock result);
  void queryAdvbyIdWithAdvid(const QString& advid, const QString& appid, const QString& accountId,
                             const QString& imgtype, const QString& sign, APIResultBlock result);
  void getAccountPointsWithAccountId(const QString& accountId, const QString& appid,
                                     const QString& sign, APIResultBlock result);
  void addAccountShakeCountWithAccountId(const QString& accountId, const QString& appid,
                                         const QString& advid, const QString& sign,
                                         APIResultBlock result);
  void queryshakecodeWithAccountId(const QString& accountId, const QString& appid,
                                   const QString& shakecode, const QString& sign,
                                   APIResultBlock result);
  // "queryAdvType.do": empty sign.
  void queryAdvTypeWithAppid(const QString& appid, const QString& areaid, JsonResultBlock result);

 private:
  HomeADAPI() = default;
};
