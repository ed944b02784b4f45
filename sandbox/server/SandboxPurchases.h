#pragma once

#include <QString>
#include <QVariantMap>

class SandboxServer;

// What a purchase does on this server: the bought prize joins the buyer's
// "未兑换" list (the "prizes" state the prize routes serve), the prize's coin
// or money stock goes down, a paid unpaid order loses its pay id, and a bought
// offer leaves the market and shows sold to its seller. Money orders that a
// payment still has to settle wait under their order or trade number until
// the ledger settles it (SandboxLedger calls fulfil()).
namespace SandboxPurchases {

// The account's prizes, as this server holds them (the sample's at first).
QVariantList prizesOf(SandboxServer& server, const QString& accountId);
// Stores them, and the account record's "prizecount" follows.
void store(SandboxServer& server, const QString& accountId, const QVariantList& prizes);
// The prizes the account holds: paid and not yet exchanged (the pool's "未兑换"
// rows less those that wait for a payment); what its "prizecount" says.
int heldCount(SandboxServer& server, const QString& accountId);
// Sets the account record's "prizecount" to heldCount().
void countHeld(SandboxServer& server, const QString& accountId);

// The stock fields of a prize on offer.
inline constexpr char kCoinStock[] = "excount";
inline constexpr char kMoneyStock[] = "rmbcount";

// A prize on offer, as its detail reads (SandboxCatalogue): a prize an ad
// sells (its ad also in `advid`) or an official prize; empty when there is
// none.
QVariantMap offeredPrize(SandboxServer& server, const QString& prizeid, QString* advid = nullptr);

// The prize's stock left in `field`, as this server counts it.
int stock(SandboxServer& server, const QVariantMap& prize, const QString& field);
// Takes `count` from the stock; false (nothing taken) when there is less.
bool takeStock(SandboxServer& server, const QVariantMap& prize, const QString& field, int count);
// The prize with this server's stock in both fields.
QVariantMap withStock(SandboxServer& server, QVariantMap prize);

// Puts `count` copies of `prize` in the account's unexchanged list.
void grant(SandboxServer& server, const QString& accountId, const QVariantMap& prize, int count);
// The account's unpaid prize `payid` is paid: it keeps its place, without the pay id.
bool settleUnpaid(SandboxServer& server, const QString& accountId, const QString& payid);
// The unpaid prize `payid` of the account, or an empty map.
QVariantMap unpaid(SandboxServer& server, const QString& accountId, const QString& payid);

// Offers of other users: whether one is sold, and selling it.
bool isOfferSold(SandboxServer& server, const QString& exchangeid);
void sellOffer(SandboxServer& server, const QVariantMap& offer, const QVariantMap& prize);

// A purchase a payment still has to settle: {"accountId", "prize", "count",
// "stock" (the stock field it takes from)}.
void await(SandboxServer& server, const QString& key, const QVariantMap& purchase);
// Settles the purchase waiting under `key`, once.
void fulfil(SandboxServer& server, const QString& key);

}  // namespace SandboxPurchases
