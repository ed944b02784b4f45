/*
 * Declares a singleton with no data members: shareAPI hands out the one instance, and the methods
 * read only the static endpoint constants. Callers can therefore invoke them in any order. Every
 * method ends with the sign followed by the result block.
 */
#pragma once

#include <QString>

#include "core/net/ApiEndpoint.h"

// The prize area's requests: the user's prize lists, a prize's detail, the
// prize actions and the comments on ads. One method per endpoint; each takes
// every value as text and hands the HTTP layer's (reply, message, flag) to its
// block, except where a method says it checks "status" itself.
class UserPrizeAPI {
 public:
  // Returns the same instance on every call; with the constructor private, this is the only way to
  // get one.
  static UserPrizeAPI& shareAPI();

  // The endpoints, for the model (keys, decryption) and the tests.
  static const ApiEndpoint kQueryUnExchangePrize;
  static const ApiEndpoint kQueryPrizeAccount;
  static const ApiEndpoint kQueryExpiredExchangePrize;
  // Lives under its own module in the prizes area, unlike its neighbours.
  static const ApiEndpoint kQueryTradeList;
  static const ApiEndpoint kQueryPrizehint;
  static const ApiEndpoint kQueryPrizeDetail2;
  static const ApiEndpoint kPrizeNotPayDetail;
  static const ApiEndpoint kQueryPrizeType;
  static const ApiEndpoint kQueryAccountUnExchangePrize;
  static const ApiEndpoint kQueryUnExchangePrizeByUser;
  static const ApiEndpoint kExchangeForExpress;
  static const ApiEndpoint kExchangeForSite;
  static const ApiEndpoint kExchangeForTopUp;
  static const ApiEndpoint kExchangeForOnline;
  static const ApiEndpoint kExchangeForLottery;
  static const ApiEndpoint kExchangeForTransfer;
  static const ApiEndpoint kCreatePrizeOrder;
  static const ApiEndpoint kMoneyBuyPrize;
  static const ApiEndpoint kSellPrize;
  static const ApiEndpoint kCancelSellPrize;
  static const ApiEndpoint kDeletePrize;
  // Declared with HttpMethod::Get, the only endpoint here given a method explicitly.
  static const ApiEndpoint kCommentList;
  // The comment endpoints share an area and module of their own, separate from the prize constants
  // above.
  static const ApiEndpoint kCommentAdd;

  // --- Prize lists -----------------------------------------------------------
  void queryUnExchangePrizeWithAccountID(const QString& accountId, const QString& appid,
                                         const QString& currpage, const QString& sign,
                                         APIResultBlock result);
  // Checks "status" itself: a failed status gives (nothing, msg, false).
  void getOthersPrizePoolWithType(const QString& type, const QString& accountId,
                                  const QString& appid, const QString& currentPage,
                                  const QString& sign, APIResultBlock result);
  // Same parameters as the unexchanged list; the reply reaches the block without a status check.
  void queryOutTimePrizeWithAccountID(const QString& accountId, const QString& appid,
                                      const QString& currpage, const QString& sign,
                                      APIResultBlock result);
  // The user's own trades ("type" "2"); checks "status" itself.
  void getUserTradeList(const QString& accountId, const QString& appid, const QString& currentPage,
                        const QString& sign, APIResultBlock result);
  // The prize tips; checks "status" itself.
  void getQueryPrizesTips(const QString& accountId, const QString& appid, const QString& sign,
                          APIResultBlock result);

  // --- Details ---------------------------------------------------------------
  void queryPrizeDetail2WithAccountId(const QString& accountId, const QString& exchangeid,
                                      const QString& version, const QString& appid,
                                      const QString& sign, APIResultBlock result);
  // Takes a payid rather than an exchangeid.
  void prizeNotPayDetailWithAccountId(const QString& accountId, const QString& payid,
                                      const QString& appid, const QString& sign,
                                      APIResultBlock result);
  // Always sends the running app's version, whatever `version` holds.
  void queryPrizeTypeWithAccountId(const QString& accountId, const QString& exchangeid,
                                   const QString& version, const QString& appid,
                                   const QString& sign, APIResultBlock result);
  // Filters by prizeid and sends no exchangeid.
  void queryAccountUnExchangePrizeWithAccountId(const QString& accountId, const QString& prizeid,
                                                const QString& appid, const QString& sign,
                                                APIResultBlock result);
  // advid is sent here as a plain pair, not under the "advId" key the comment calls use.
  void queryUnExchangePrizeByUserWithAccountId(const QString& accountId, const QString& advid,
                                               const QString& appid, const QString& sign,
                                               APIResultBlock result);

  // --- Actions ---------------------------------------------------------------
  void exchangeForExpressWithAccountId(const QString& accountId, const QString& exchangeid,
                                       const QString& msisdn, const QString& linkman,
                                       const QString& address, const QString& appid,
                                       const QString& sign, APIResultBlock result);
  // shopcode is sent alongside the prize's exchangeid.
  void exchangeForSiteWithAccountId(const QString& accountId, const QString& exchangeid,
                                    const QString& shopcode, const QString& appid,
                                    const QString& sign, APIResultBlock result);
  void exchangeForTopUpWithAccountId(const QString& accountId, const QString& exchangeid,
                                     const QString& remark, const QString& appid,
                                     const QString& sign, APIResultBlock result);
  // Sends only the prize and the user.
  void exchangeForOnlineWithAccountId(const QString& accountId, const QString& exchangeid,
                                      const QString& appid, const QString& sign,
                                      APIResultBlock result);
  // ball is sent as given.
  void exchangeForLotteryWithAccountId(const QString& accountId, const QString& exchangeid,
                                       const QString& ball, const QString& appid,
                                       const QString& sign, APIResultBlock result);
  // All four payee fields travel in the same map as the prize identifiers, not as extra pairs.
  void exchangeForTransferWithAccountId(const QString& accountId, const QString& exchangeid,
                                        const QString& linkman, const QString& bankno,
                                        const QString& bankname, const QString& bankbranch,
                                        const QString& appid, const QString& sign,
                                        APIResultBlock result);
  // isreduce is text, sent unchanged.
  void createPrizeOrderWithAccountId(const QString& accountId, const QString& payid,
                                     const QString& isreduce, const QString& appid,
                                     const QString& sign, APIResultBlock result);
  // Combines the isreduce flag of order creation with the delivery fields of the express exchange.
  void moneyBuyPrizeWithAccountId(const QString& accountId, const QString& exchangeid,
                                  const QString& isreduce, const QString& msisdn,
                                  const QString& linkman, const QString& address,
                                  const QString& appid, const QString& sign, APIResultBlock result);
  // points is text and is sent as given.
  void sellPrizeWithAccountId(const QString& accountId, const QString& exchangeid,
                              const QString& points, const QString& appid, const QString& sign,
                              APIResultBlock result);
  // Cancel and delete take the same values and differ only in endpoint.
  void cancelSellPrizeWithAccountId(const QString& accountId, const QString& exchangeid,
                                    const QString& appid, const QString& sign,
                                    APIResultBlock result);
  void deletePrizeWithAccountId(const QString& accountId, const QString& exchangeid,
                                const QString& appid, const QString& sign, APIResultBlock result);

  // --- Comments --------------------------------------------------------------
  // A GET whose token is computed over the empty sign whatever `sign` holds.
  void queryCommentListWithAdvid(const QString& advid, const QString& pageindex,
                                 const QString& pageSize, const QString& appid, const QString& sign,
                                 APIResultBlock result);
  // A missing at-user id is sent as the empty text.
  void addCommentWithAccountId(const QString& accountId, const QString& advid, const QString& appid,
                               const QString& atUserId, const QString& commentsParentId,
                               const QString& commentSuperParentId, const QString& commentsContent,
                               const QString& sign, APIResultBlock result);

 private:
  // Private so that the static inside shareAPI stays the single instance.
  UserPrizeAPI() = default;
};
