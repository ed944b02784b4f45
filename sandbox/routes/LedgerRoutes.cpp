// The ledger for tests and tools on this machine ("/sandbox/ledger", a GET):
// every order and trade with its amount in cents, status and settlements.
// The server listens on 127.0.0.1 alone; the app never asks for it.
#include "server/SandboxLedger.h"
#include "server/SandboxServer.h"

void registerLedgerRoutes(SandboxServer& server) {
  server.addRoute("sandbox/ledger", [&server](const HttpRequest& http) {
    if (http.method != "GET") return HttpResponse{405, "text/plain", "method not allowed"};
    return SandboxServer::json(QVariantMap{{"entries", SandboxLedger::of(server).toVariant()}}, 200,
                               "application/json;charset=UTF-8");
  });
}
