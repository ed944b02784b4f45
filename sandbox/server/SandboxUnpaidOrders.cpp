#include "server/SandboxUnpaidOrders.h"

#include <QDateTime>
#include <QVariantMap>

#include "server/SandboxLedger.h"
#include "server/SandboxPurchases.h"
#include "server/SandboxServer.h"

namespace SandboxUnpaidOrders {

const QString kExpiredText = QStringLiteral("订单已过期，无法支付");

namespace {

// payid -> {"accountId", "at" (the deadline on the server's clock, in ms),
// "text" (the deadline as the detail shows it)}.
constexpr char kDeadlinesKey[] = "unpaid/deadlines";
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QVariantMap deadlineOf(SandboxServer& server, const QString& payid) {
  return server.state().value(kDeadlinesKey).toMap().value(payid).toMap();
}

bool isDue(SandboxServer& server, const QString& payid) {
  const QVariantMap deadline = deadlineOf(server, payid);
  return !deadline.isEmpty() && deadline.value("at").toLongLong() <= server.http().now();
}

// How soon a release put off by a payment under way is tried again.
constexpr qint64 kRetryReleaseMs = 5000;

// The order ends unpaid, unless a payment settled it meanwhile: the payments
// still open for it close and its prize leaves the account's pool. A payment
// already under way (the card or the page took the money and is finishing)
// is not cut off: false, and the order waits for its outcome.
bool release(SandboxServer& server, const QString& accountId, const QString& payid) {
  if (SandboxPurchases::unpaid(server, accountId, payid).isEmpty()) return true;
  SandboxLedger& ledger = SandboxLedger::of(server);
  if (ledger.paymentUnderWay(accountId, payid)) return false;
  ledger.closeOpenPaymentsOf(accountId, payid, SandboxLedger::Status::Released);
  QVariantList prizes = SandboxPurchases::prizesOf(server, accountId);
  prizes.removeIf([&](const QVariant& p) { return p.toMap().value("payid").toString() == payid; });
  SandboxPurchases::store(server, accountId, prizes);
  // Kept so that a payment asked for later is told the time to pay is over.
  QVariantMap deadlines = server.state().value(kDeadlinesKey).toMap();
  QVariantMap deadline = deadlines.value(payid).toMap();
  deadline.insert("released", true);
  deadlines.insert(payid, deadline);
  server.state().insert(kDeadlinesKey, deadlines);
  return true;
}

// Releases the order once it is due, whether or not anybody asks then; while
// a payment of it is under way, again a little later.
void releaseWhenDue(SandboxServer& server, const QString& accountId, const QString& payid,
                    qint64 delayMs) {
  server.after(delayMs, [&server, accountId, payid] {
    if (isDue(server, payid) && !release(server, accountId, payid))
      releaseWhenDue(server, accountId, payid, kRetryReleaseMs);
  });
}

}  // namespace

void track(SandboxServer& server, const QString& accountId) {
  const qint64 now = server.http().now();
  QVariantMap deadlines = server.state().value(kDeadlinesKey).toMap();
  QStringList due;
  bool added = false;
  for (const QVariant& v : SandboxPurchases::prizesOf(server, accountId)) {
    const QVariantMap prize = v.toMap();
    const QString payid = prize.value("payid").toString();
    if (payid.isEmpty()) continue;
    if (!deadlines.contains(payid)) {
      const qint64 window = qMax<qint64>(0, prize.value("passtimesec").toLongLong());
      const QString at = QDateTime::currentDateTime().addSecs(window).toString(kDateFormat);
      deadlines.insert(payid, QVariantMap{{"accountId", accountId},
                                          {"at", now + window * 1000},
                                          {"text", QStringLiteral("请在%1前支付").arg(at)}});
      added = true;
      releaseWhenDue(server, accountId, payid, window * 1000);
    }
    if (deadlines.value(payid).toMap().value("at").toLongLong() <= now) due.append(payid);
  }
  if (added) server.state().insert(kDeadlinesKey, deadlines);
  for (const QString& payid : due)
    release(server, accountId, payid);
}

qint64 secondsLeft(SandboxServer& server, const QString& payid) {
  const QVariantMap deadline = deadlineOf(server, payid);
  if (deadline.isEmpty()) return 0;
  const qint64 ms = deadline.value("at").toLongLong() - server.http().now();
  return ms <= 0 ? 0 : (ms + 999) / 1000;
}

QString deadlineText(SandboxServer& server, const QString& payid) {
  return deadlineOf(server, payid).value("text").toString();
}

QString missingText(SandboxServer& server, const QString& accountId, const QString& payid) {
  const QVariantMap deadline = deadlineOf(server, payid);
  const bool released =
      deadline.value("released").toBool() && deadline.value("accountId").toString() == accountId;
  return released ? kExpiredText : SandboxLedger::kPaidText;
}

QVariantList withTimeLeft(SandboxServer& server, QVariantList prizes) {
  for (QVariant& v : prizes) {
    QVariantMap prize = v.toMap();
    const QString payid = prize.value("payid").toString();
    if (payid.isEmpty()) continue;
    prize.insert("passtimesec", secondsLeft(server, payid));
    v = prize;
  }
  return prizes;
}

}  // namespace SandboxUnpaidOrders
