#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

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
  // (a copy of "data" with "imgpath" decrypted, msg, true) on status "0".
  void queryPrizeDetail2WithExchangeid(const QString& exchangeid, ReplyResultBlock result);
  void prizeNotPayDetailWithPayid(const QString& payid, ReplyResultBlock result);
  // (the decrypted JSON of "data", msg, true); data that does not decrypt or
  // parse is a failure (nothing, "数据获取失败", false).
  // No screen asks for it; the decrypted JSON may be of any kind.
  void queryPrizeTypeWithExchangeid(const QString& exchangeid, const QString& version,
                                    ModelResultBlock result);
  // (whole reply, kDataSuccessText, true) on status "0".
  void queryAccountUnExchangePrizeWithPrizeid(const QString& prizeid, ReplyResultBlock result);
  void queryUnExchangePrizeByUserWithAdvid(const QString& advid, ReplyResultBlock result);

  // --- Actions (status "0" is success; failures give the reply, its msg, false) --
  // On success the whole reply, unless said otherwise.
  void exchangeForExpressWithExchangeid(const QString& exchangeid, const QString& msisdn,
                                        const QString& linkman, const QString& address,
                                        ReplyResultBlock result);
  void exchangeForSiteWithExchangeid(const QString& exchangeid, const QString& shopcode,
                                     ReplyResultBlock result);
  void exchangeForTopUpWithExchangeid(const QString& exchangeid, const QString& remark,
                                      ReplyResultBlock result);
  void exchangeForOnlineWithExchangeid(const QString& exchangeid, ReplyResultBlock result);
  void exchangeForLotteryWithExchangeid(const QString& exchangeid, const QString& ball,
                                        ReplyResultBlock result);
  void exchangeForTransferWithExchangeid(const QString& exchangeid, const QString& linkman,
                                         const QString& bankno, const QString& bankname,
                                         const QString& bankbranch, ReplyResultBlock result);
  // (the order of the reply's "data", its msg, Ok): a trade "0" means paid
  // in full. A failure gives an empty order.
  void createPrizeOrderWithPayid(const QString& payid, const QString& isreduce,
                                 TypedResultBlock<TradeOrderItem> result);
  // (the reply's "data" object, its msg, true): "tradepayid" "0" means paid
  // in full.
  void moneyBuyPrizeWithExchangeid(const QString& exchangeid, const QString& isreduce,
                                   const QString& msisdn, const QString& linkman,
                                   const QString& address, ReplyResultBlock result);
  void sellPrizeWithExchangeid(const QString& exchangeid, const QString& points,
                               ReplyResultBlock result);
  // On success these two post kFLNotificationForUserInfoChanged before the block.
  void cancelSellPrizeWithExchangeid(const QString& exchangeid, ReplyResultBlock result);
  void deletePrizeWithExchangeid(const QString& exchangeid, ReplyResultBlock result);

  // --- Comments (any dictionary reply is success: (reply, kDataSuccessText, true)) --
  // Sends the page index and size the caller gives ("0" and "100" when empty).
  void queryCommentListWithAdvid(const QString& advid, const QString& pageindex,
                                 const QString& pageSize, ReplyResultBlock result);
  // Missing reply ids are sent as the empty text.
  void addCommentWithAdvid(const QString& advid, const QString& atUserId,
                           const QString& commentsParentId, const QString& commentSuperParentId,
                           const QString& commentsContent, ReplyResultBlock result);

 private:
  UserPrizeModel() = default;
};
