/*
 * Records a won prize for an account in two places. The first is the purchase pool kept by
 * SandboxPurchases, where the new holding is stamped with its win time, level and sale flag. The
 * second is a newest-first tip list kept in the server's state and capped at kMaxTips. awardGoods
 * checks that the catalogue prize belongs to the ad before handing off to award, and tipsOf wraps
 * the stored tips for the hint reply. An account's tips are read from the sample data until its
 * first award writes its own list under its state key.
 */
#include "server/SandboxWins.h"

#include <QDateTime>
#include <QSet>

#include "server/SandboxCatalogue.h"
#include "server/SandboxPurchases.h"
#include "server/SandboxServer.h"

namespace SandboxWins {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kTipHead = QStringLiteral("最新中奖");

// The state key of an account's own tip list; once this key exists, that account's sample tips are
// no longer read.
QString tipsKey(const QString& accountId) {
  return "wins/tips/" + accountId;
}

// The account's tips, newest first: the sample's until the server keeps its own.
QVariantList tipRows(SandboxServer& server, const QString& accountId) {
  const QString key = tipsKey(accountId);
  // A stored list is used even when it is empty, so the sample is read only before the account's
  // first award.
  if (server.state().contains(key)) return server.state().value(key).toList();
  return server.sampleData("prizes/tips.json").toMap().value(accountId).toList();
}

// The exchange ids of the held prizes, so that award can tell which holding the grant added.
QSet<QString> exchangeIds(const QVariantList& prizes) {
  QSet<QString> ids;
  for (const QVariant& p : prizes)
    ids.insert(p.toMap().value("exchangeid").toString());
  return ids;
}

}  // namespace

bool awardGoods(SandboxServer& server, const QString& accountId, const QVariantMap& ad,
                const QString& prizeid) {
  const QVariantMap prize = SandboxCatalogue::adPrize(server, prizeid);
  // An unknown prizeid gives an empty record, and the advid comparison keeps a prize of another ad
  // from being won through this one; the win is dated now.
  if (prize.isEmpty() || prize.value("advid") != ad.value("advid")) return false;
  award(server, accountId, prize, QDateTime::currentDateTime().toString(kDateFormat));
  return true;
}

void award(SandboxServer& server, const QString& accountId, const QVariantMap& prize,
           const QString& when) {
  // A snapshot taken before granting: any holding whose exchange id is missing here is the one the
  // grant just added.
  const QSet<QString> before = exchangeIds(SandboxPurchases::prizesOf(server, accountId));
  SandboxPurchases::grant(server, accountId, prize, 1);
  // The new holding: what a held prize's detail shows beyond a purchase's
  // record (which names the shop): when it was won.
  QVariantList prizes = SandboxPurchases::prizesOf(server, accountId);
  for (QVariant& p : prizes) {
    QVariantMap held = p.toMap();
    if (before.contains(held.value("exchangeid").toString())) continue;
    held.insert("exchangetime", when);
    // The level and the sale flag fall back to "1" when the catalogue record lacks them.
    held.insert("prizelevel", prize.value("prizelevel", QStringLiteral("1")));
    held.insert("issell", prize.value("issell", QStringLiteral("1")));
    p = held;
  }
  // The whole list is stored back, with the stamped new holding in its place.
  SandboxPurchases::store(server, accountId, prizes);

  QVariantList tips = tipRows(server, accountId);
  tips.prepend(QVariantMap{{"prizename", prize.value("name")}, {"exchangetime", when}});
  // The new tip goes first and the list is cut to kMaxTips, so with 10 already kept an eleventh
  // win drops the oldest tip.
  server.state().insert(tipsKey(accountId), tips.mid(0, kMaxTips));
}

QVariantList tipsOf(SandboxServer& server, const QString& accountId) {
  const QVariantList rows = tipRows(server, accountId);
  // With no tips the reply is an empty list, not a section with empty contents.
  if (rows.isEmpty()) return {};
  return {QVariantMap{{"tipHead", kTipHead}, {"contents", rows}}};
}

}  // namespace SandboxWins
