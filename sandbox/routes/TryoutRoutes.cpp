// The development aid "--try-payment card": a 1.00-yuan trade of the signed-in
// user for the card plugin's gateway. The app's own routes open trades only
// for their products (the smallest, a coin recharge, costs 10.00), so the aid
// asks for its trade here. Only this sandbox serves it.
#include "server/SandboxLedger.h"
#include "server/SandboxServer.h"
#include "server/SandboxTrades.h"
#include "server/SandboxUsers.h"

void registerTryoutRoutes(SandboxServer& server) {
  server.addRoute("sandbox/tryoutTrade", [&server](const HttpRequest& http) {
    // A plain form: the account id, checked with the sign of "wlp-server".
    SandboxRequest r{http,
                     server,
                     http.params,
                     QString::fromUtf8(http.header("wlp-server")).section(',', 0, -2),
                     {}};
    const auto check = sandboxRequireUser(r);
    if (!check.user) return *check.failure;
    QVariant& counter = server.state()["tryout/tradeCounter"];
    counter = counter.toInt() + 1;
    const QString trade = QStringLiteral("TY%1").arg(counter.toInt(), 8, 10, QChar('0'));
    SandboxTrades::add(server, trade, 100, QStringLiteral("1元测试订单"), r.value("accountId"));
    SandboxLedger::of(server).open({.id = trade,
                                    .accountId = r.value("accountId"),
                                    .kind = SandboxLedger::Kind::Plain,
                                    .amountCents = 100,
                                    .road = SandboxLedger::Road::Card,
                                    .subject = QStringLiteral("1元测试订单")});
    return SandboxServer::success(QVariantMap{{"tradepayid", trade}, {"price", "1.00"}},
                                  "订单已创建");
  });
}
