#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "api/AdCommentRecords.h"
#include "api/PaymentRecords.h"
#include "api/PrizeRecords.h"
#include "api/UserPrizeItemModelBase.h"
#include "core/net/ApiEndpoint.h"

// The prize area for the screens: the user's four prize lists (paged into
// containers kept in FLLocalCache under the caller's key), a prize's detail,
// the prize actions and the comments on ads. Every operation reads the
// signed-in user's account id and sign when it is called, sends "appid" "1",
// and calls its block exactly once on the main thread (an empty block is
// allowed and simply not called).
class UserPrizeModel {
 public:
  // Completion of the list operations: the list under the caller's key, the
  // message and how the load ended.
  using PrizeListBlock = TypedResultBlock<std::shared_ptr<UserPrizeItemModelBase>>;

  static const QString kNoMoreText;        // "没有更多了!"
  static const QString kNoTipsText;        // the prize tips have nothing to show
  static const QString kDataSuccessText;   // "数据获取成功"
  static const QString kClaimAppliedText;  // the claim was filed

  static UserPrizeModel& shareModel();

  // --- The four prize lists ----------------------------------------------------
  // Page 0 on reset, else the list's current page + 1. Without reset, when that
  // page is not below the list's total, nothing is sent and the block gets the
  // list, kNoMoreText and false before the call returns; the first load of a
  // list must therefore be a reset.
  //
  // One load per list at a time: a load without reset while another is in
  // flight gets (list, no message, AlreadyLoading) at once; a reset replaces a
  // load in flight, whose reply is then dropped (list, no message, Superseded).
  // A reply whose "status" is not "0" leaves the list as it was.
  void queryUnExchangePrize(bool reset, const QString& cacheKey, PrizeListBlock result);
  void getOthersPrizePoolWithType(const QString& type, bool reset, const QString& cacheKey,
                                  PrizeListBlock result);
  void OutTime(bool reset, const QString& cacheKey, PrizeListBlock result);
  void getTradeList(bool reset, const QString& cacheKey, PrizeListBlock result);

  // The new-prize tips from "queryPrizehint.do": one section per element of
  // "data" ([{"tipHead", "contents": [{"prizename", "exchangetime"}]}]), in
  // order. A "data" that is not a list, or a list without sections, gives
  // (no sections, kNoTipsText, false); a failed reply (nothing, its msg, false).
  using TipsBlock = TypedResultBlock<QList<QueryPrizesTipsModel>>;
  void getQueryPrizesTips(TipsBlock result);

  // --- Details -------------------------------------------------------------------
  // The prize's detail from "data", "imgpath" decrypted, on status "0"; an
  // empty record with the failure's message otherwise.
  using DetailBlock = TypedResultBlock<PrizeDetailItem>;
  void queryPrizeDetail2WithExchangeid(const QString& exchangeid, DetailBlock result);
  void prizeNotPayDetailWithPayid(const QString& payid, DetailBlock result);
  // The prize's "prizetype" and "exchangetype" from the decrypted JSON of
  // "data" (an empty record when that is not an object); data that does not
  // decrypt or parse is a failure ("数据获取失败"). No screen asks for it.
  void queryPrizeTypeWithExchangeid(const QString& exchangeid, const QString& version,
                                    DetailBlock result);
  // Whether the user holds an unexchanged copy of the prize ("ishave" 1),
  // with kDataSuccessText, on status "0"; false with the failure's message
  // otherwise.
  void queryAccountUnExchangePrizeWithPrizeid(const QString& prizeid,
                                              TypedResultBlock<bool> result);
  // The ids ("prizeid" of each item of "data") of the user's unexchanged
  // prizes of one ad, in order, empty ids left out; on status "0".
  void queryUnExchangePrizeByUserWithAdvid(const QString& advid,
                                           TypedResultBlock<QStringList> result);

  // --- Actions (status "0" is success; a failure gives the reply's msg) ----------
  // On success the text the user is shown.
  void exchangeForExpressWithExchangeid(const QString& exchangeid, const QString& msisdn,
                                        const QString& linkman, const QString& address,
                                        MsgResultBlock result);
  void exchangeForSiteWithExchangeid(const QString& exchangeid, const QString& shopcode,
                                     MsgResultBlock result);
  void exchangeForTopUpWithExchangeid(const QString& exchangeid, const QString& remark,
                                      MsgResultBlock result);
  // The text ends with the exchange code of the reply's "data".
  void exchangeForOnlineWithExchangeid(const QString& exchangeid, MsgResultBlock result);
  void exchangeForLotteryWithExchangeid(const QString& exchangeid, const QString& ball,
                                        MsgResultBlock result);
  void exchangeForTransferWithExchangeid(const QString& exchangeid, const QString& linkman,
                                         const QString& bankno, const QString& bankname,
                                         const QString& bankbranch, MsgResultBlock result);
  // (the order of the reply's "data", its msg, Ok): a trade "0" means paid
  // in full. A failure gives an empty order, Unanswered when the request went
  // out and no answer came back (with isreduce "1" the balance may have paid
  // it).
  void createPrizeOrderWithPayid(const QString& payid, const QString& isreduce,
                                 TypedResultBlock<TradeOrderItem> result);
  // (the reply's "data" object, its msg, true): "tradepayid" "0" means paid
  // in full. Failures give the reply.
  void moneyBuyPrizeWithExchangeid(const QString& exchangeid, const QString& isreduce,
                                   const QString& msisdn, const QString& linkman,
                                   const QString& address, ReplyResultBlock result);
  void sellPrizeWithExchangeid(const QString& exchangeid, const QString& points,
                               MsgResultBlock result);
  // On success these two post kFLNotificationForUserInfoChanged before the block.
  void cancelSellPrizeWithExchangeid(const QString& exchangeid, MsgResultBlock result);
  void deletePrizeWithExchangeid(const QString& exchangeid, MsgResultBlock result);

  // --- Comments on an ad -------------------------------------------------------
  // One page of the comments; any dictionary reply is one: (the page,
  // kDataSuccessText, Ok). Sends the page index and size the caller gives
  // ("0" and "100" when empty).
  void queryCommentListWithAdvid(const QString& advid, const QString& pageindex,
                                 const QString& pageSize, TypedResultBlock<AdCommentPage> result);
  // Posts a comment; missing reply ids are sent as the empty text. The
  // comment module answers with "code" and "message": a "code" other than
  // "SUCCESS" is a refusal. The block gets whether the module answered and
  // its "message": (true, message, Ok) when accepted, (true, message,
  // Failed) when refused, (false, the network's text, Failed) without an
  // answer.
  void addCommentWithAdvid(const QString& advid, const QString& atUserId,
                           const QString& commentsParentId, const QString& commentSuperParentId,
                           const QString& commentsContent, TypedResultBlock<bool> result);

 private:
  UserPrizeModel() = default;
};
