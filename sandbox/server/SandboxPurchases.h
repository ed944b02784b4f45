#pragma once

#include <QString>
#include <QVariantMap>

class SandboxServer;

// What a purchase does on this server: the bought prize joins the buyer's
// "未兑换" list (the "prizes" state the prize routes serve), the prize's stock
// goes down, a paid unpaid order loses its pay id, and a bought offer leaves
// the market and shows sold to its seller. Money orders that a payment still
// has to settle hold their stock and wait under their order or trade number
// until the ledger settles them (SandboxLedger calls fulfil()) or they end
// unpaid (release()).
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

// A prize has one stock of units, coins and money selling from it: at first
// the larger of its two sample figures. Each way also sells at most its own
// sample figure ("excount" for coins, "rmbcount" for money).
//
// What the prize can still sell in `field`: the units left, or fewer when
// that way's own figure is lower. Both figures follow every sale, so a list
// and a purchase screen read the same.
int stock(SandboxServer& server, const QVariantMap& prize, const QString& field);
// Sells `count` units in `field`; false (nothing taken) when there is less.
bool takeStock(SandboxServer& server, const QVariantMap& prize, const QString& field, int count);
// Units taken by takeStock() that were not sold after all.
void giveBackStock(SandboxServer& server, const QVariantMap& prize, const QString& field,
                   int count);
// The prize with this server's stock in both fields.
QVariantMap withStock(SandboxServer& server, QVariantMap prize);

// Puts `count` copies of `prize` in the account's unexchanged list, each
// naming the prize's shop (SandboxCatalogue::shopOf); answers their exchange
// ids, newest last.
QStringList grant(SandboxServer& server, const QString& accountId, const QVariantMap& prize,
                  int count);
// The account's unpaid prize `payid` is paid: it keeps its place, without the pay id.
bool settleUnpaid(SandboxServer& server, const QString& accountId, const QString& payid);
// The unpaid prize `payid` of the account, or an empty map.
QVariantMap unpaid(SandboxServer& server, const QString& accountId, const QString& payid);

// Offers of other users: whether one is sold, and selling it.
bool isOfferSold(SandboxServer& server, const QString& exchangeid);
void sellOffer(SandboxServer& server, const QVariantMap& offer, const QVariantMap& prize);

// A purchase a payment still has to settle: {"accountId", "prize", "count",
// "stock" (the stock field it takes from)}. Its units are taken now and held
// while it waits; false (nothing held) when fewer are left.
bool hold(SandboxServer& server, const QString& key, const QVariantMap& purchase);
// Whether a purchase waits under `key`.
bool isWaiting(SandboxServer& server, const QString& key);
// The purchase waiting under `key` is paid: the buyer gets its units, once.
// False when none waits.
bool fulfil(SandboxServer& server, const QString& key);
// The purchase waiting under `key` ends unpaid: its units go back.
void release(SandboxServer& server, const QString& key);

}  // namespace SandboxPurchases
