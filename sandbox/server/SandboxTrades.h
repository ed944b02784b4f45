#pragma once

#include <QString>
#include <QVariantMap>
#include <concepts>

class SandboxServer;

// The trades this server opened for the card plugin's gateway: every route
// that hands out a "tradepayid" records its trade here, and "/gateway" answers
// for them.
namespace SandboxTrades {
// `amountCents` in cents (the record keeps the yuan text the gateway sends).
void add(SandboxServer& server, const QString& tradeNo, qint64 amountCents, const QString& name,
         const QString& accountId);
// An amount in yuan is a mistake here: it would read as cents.
template <std::floating_point Yuan>
void add(SandboxServer& server, const QString& tradeNo, Yuan amount, const QString& name,
         const QString& accountId) = delete;
// The trade record ("tradeNo", "tradeName", "tradeAmount", "accountId",
// "tradeStatus"), or an empty map.
QVariantMap find(SandboxServer& server, const QString& tradeNo);
// Sets the trade's "tradeStatus" (nothing for an unknown trade).
void setStatus(SandboxServer& server, const QString& tradeNo, const QString& status);
}  // namespace SandboxTrades
