#pragma once

#include <QList>
#include <QString>

#include "api/PaymentRecords.h"
#include "api/PrizeRecords.h"
#include "api/RedEnvelope.h"
#include "core/net/ApiEndpoint.h"

// What the prize purchase screens and the home list's red envelope ask of
// the deal area. Each method adds the signed-in user's accountId and sign and
// "appid" "1", checks "status" and decrypts what the endpoint encrypts. The
// block runs once, on the main thread (an empty block is allowed).
class DealModel {
 public:
  // Shown for every successful coin purchase, whatever the server said.
  static const QString kPurchaseSuccessText;  // "奖品已经转到您的奖池内，请查收！"

  using SellerListBlock = TypedResultBlock<QList<AccountItem>>;

  static DealModel& sharedModel();

  // The users who sell the prize: their offers with "prizeid", "exchangeid"
  // and "accountId" decrypted (none on failure).
  void queryAccountPrizeListWithExchangeid(const QString& exchangeid, SellerListBlock block);
  // Buys an ad's prize with coins. The coin purchases end Unanswered when the
  // request went out and no answer came back (the server may have sold it).
  void buyExchangePrizeWithAdvid(const QString& advid, const QString& prizeid,
                                 const QString& buycount, MsgResultBlock block);
  // An official prize's detail: "data" with "imgpath" and "prizeid" decrypted
  // (an empty record on failure).
  void queryLocalPrizeDetailWithPrizeid(const QString& prizeid,
                                        TypedResultBlock<PrizeDetailItem> block);
  // Buys an official ("0") or another user's ("1") prize with coins.
  void buyPrizeWithPrizeid(const QString& prizeid, const QString& exchangeid,
                           const QString& buytype, const QString& dealpoints, MsgResultBlock block);
  // The money order of a prize: the order of the reply's "data" (empty on
  // failure; Unanswered when it went out and no answer came back: with
  // isreduce "1" the balance may have paid it).
  void createShopPrizeOrderWithPrizeid(const QString& prizeid, const QString& buycount,
                                       const QString& isreduce, const QString& buytype,
                                       TypedResultBlock<TradeOrderItem> block);
  // Opens an ad's red envelope; the message is the server's.
  void toGetRedEnvelopeWithAdvid(const QString& advid, TypedResultBlock<RedEnvelope> block);

 private:
  DealModel() = default;
};
