#pragma once

#include <QString>
#include <QVariantMap>

class SandboxServer;

// The trades this server opened for the card plugin's gateway: every route
// that hands out a "tradepayid" records its trade here, and "/gateway" answers
// for them.
namespace SandboxTrades {
void add(SandboxServer& server, const QString& tradeNo, double amount, const QString& name,
         const QString& accountId);
// The trade record ("tradeNo", "tradeName", "tradeAmount", "accountId",
// "tradeStatus"), or an empty map.
QVariantMap find(SandboxServer& server, const QString& tradeNo);
// Sets the trade's "tradeStatus" (nothing for an unknown trade).
void setStatus(SandboxServer& server, const QString& tradeNo, const QString& status);
}  // namespace SandboxTrades
