/*
 * Keeps the gateway's trades as one map in the server's state() under "gateway/trades", keyed by
 * trade number: add() records a trade waiting for payment, find() reads one back and setStatus()
 * changes its status.
 */
#include "server/SandboxTrades.h"

#include "server/SandboxMoney.h"
#include "server/SandboxServer.h"

namespace SandboxTrades {

void add(SandboxServer& server, const QString& tradeNo, qint64 amountCents, const QString& name,
         const QString& accountId) {
  if (tradeNo.isEmpty() || tradeNo == QLatin1String("0")) return;
  QVariantMap all = server.state().value("gateway/trades").toMap();
  all.insert(tradeNo, QVariantMap{{"tradeNo", tradeNo},
                                  {"tradeName", name},
                                  {"tradeAmount", SandboxMoney::yuan(amountCents)},
                                  {"accountId", accountId},
                                  {"tradeStatus", "WAIT_BUYER_PAY"}});
  // The map read from state() is a copy, so the changed map is stored back whole; a second add()
  // with the same number replaces that trade's record.
  server.state().insert("gateway/trades", all);
}

QVariantMap find(SandboxServer& server, const QString& tradeNo) {
  return server.state().value("gateway/trades").toMap().value(tradeNo).toMap();
}

void setStatus(SandboxServer& server, const QString& tradeNo, const QString& status) {
  QVariantMap all = server.state().value("gateway/trades").toMap();
  if (!all.contains(tradeNo)) return;
  QVariantMap trade = all.value(tradeNo).toMap();
  trade.insert("tradeStatus", status);
  all.insert(tradeNo, trade);
  server.state().insert("gateway/trades", all);
}

}  // namespace SandboxTrades
