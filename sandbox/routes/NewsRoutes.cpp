// The company's news by year and the game centre's list; both are open to
// signed-out users (the token covers the empty sign).
#include "server/SandboxServer.h"

namespace {
constexpr int kNewsPerPage = 5;
}

void registerNewsRoutes(SandboxServer& server) {
  server.addEndpoint(
      {.area = "about",
       .path = "wlp/molive_618/newsList.do",
       .encrypted = {"appid"},
       .sign = SandboxSign::Empty},
      [](SandboxRequest& r) {
        const QVariantList all =
            r.server.sampleData("news/newsList.json").toMap().value(r.value("year")).toList();
        bool ok = false;
        const int page = r.value("currpage").toInt(&ok);
        if (!ok || page < 0) return SandboxServer::failure("页码有误");
        const int pages = int((all.size() + kNewsPerPage - 1) / kNewsPerPage);
        return SandboxServer::json(
            QVariantMap{{"status", "0"},
                        {"msg", "查询成功"},
                        {"currpage", page},
                        {"totalpages", pages},
                        {"data", all.mid(page * kNewsPerPage, kNewsPerPage)}});
      });

  server.addEndpoint({.area = "about",
                      .path = "wlp/molive_618/gameList.do",
                      .encrypted = {"appid"},
                      .sign = SandboxSign::Empty},
                     [](SandboxRequest& r) {
                       return SandboxServer::success(
                           SandboxServer::encryptFields(r.server.sampleData("news/gameList.json"),
                                                        {"bannerpic", "filepath", "logo"}, r.keys),
                           "查询成功");
                     });
}
