#pragma once

#include <QString>

#include "core/net/ApiEndpoint.h"

// The treasure rooms' requests. The three room requests (a room's page,
// joining by a shake, the history) check "status" themselves: their block gets
// (reply, msg, true) on "0" and (nothing, msg, false) otherwise; a join that
// went out and got no answer back gives (nothing, msg, Unanswered).
class BoAwardAPI {
 public:
  static BoAwardAPI& shareAPI();

  static const ApiEndpoint kQueryPrizeRoom;    // "wlp/mobo_618/queryPrizeRoom2.do"
  static const ApiEndpoint kShakeAndGoRoom;    // "wlp/moshake_618/shakeAndGoRoom.do"
  static const ApiEndpoint kQueryBoPrize;      // "wlp/mobo_618/queryBoPrize.do"
  static const ApiEndpoint kQueryHistoryRoom;  // "wlp/mobo_618/queryHistoryRoom.do"
  static const ApiEndpoint kShakeBoPrize;      // "wlp/moshake_618/shakeBoPrize.do"

  static const QString kNotAvailableText;  // what the unbuilt shake request answers

  void getBoAwardRoomWithAccountID(const QString& accountId, const QString& appid,
                                   const QString& prizemessageid, const QString& sign,
                                   const QString& currentPage, APIResultBlock result);
  void getBoAwardShakeGoRoomWithAccountID(const QString& accountId, const QString& appid,
                                          const QString& prizemessageid, const QString& sign,
                                          APIResultBlock result);
  // Passes the HTTP layer's result on unchanged, the reply as the parsed
  // object (the list is read straight into records).
  void queryBoPrizeWithAccountId(const QString& accountId, const QString& currpage,
                                 const QString& imgtype, const QString& appid, const QString& sign,
                                 JsonResultBlock result);
  void getBoAwardHistoryWithAccountID(const QString& accountId, const QString& appid,
                                      const QString& sign, const QString& type,
                                      const QString& currpage, APIResultBlock result);
  // Sends nothing (the room shake goes through BoAwardModel::getBoAwardShake);
  // the block gets (nothing, kNotAvailableText, false) on the next turn.
  void getBoAwardShakeWithAccountID(const QString& accountId, const QString& appid,
                                    const QString& prizemessageid, const QString& sign,
                                    APIResultBlock result);

 private:
  BoAwardAPI() = default;
};
