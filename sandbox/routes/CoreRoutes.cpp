// The app shell's own endpoints: the server's feature switches, the boot ad
// and the announcement.
#include "server/SandboxServer.h"

void registerCoreRoutes(SandboxServer& server) {
  server.addEndpoint({.area = "core",
                      .path = "wlp/molive_618/queryAllOpenOrOff.do",
                      .encrypted = {"appid"},
                      .sign = SandboxSign::Empty},
                     [](SandboxRequest& r) {
                       return SandboxServer::successEncrypted(
                           r.server.sampleData("core/queryAllOpenOrOff.json"), r.keys);
                     });

  server.addEndpoint({.area = "core",
                      .path = "wlp/moother_618/queryWelcome.do",
                      .encrypted = {"appid"},
                      .sign = SandboxSign::Empty},
                     [](SandboxRequest& r) {
                       QVariantMap ad = r.server.sampleData("core/queryWelcome.json").toMap();
                       // Small screens get the smaller picture.
                       if (r.value("imgtype") == QLatin1String("2"))
                         ad.insert("imgpath", ad.value("imgpath_small"));
                       ad.remove("imgpath_small");
                       return SandboxServer::successEncrypted(ad, r.keys);
                     });

  // The basic module's URL has two slashes before the action; the reply is
  // judged on "code" and carries the announcement under "result".
  server.addEndpoint({.area = "core",
                      .path = "wlp/basic//queryNotify.do",
                      .encrypted = {"appid"},
                      .sign = SandboxSign::Absent,
                      .method = "GET"},
                     [](SandboxRequest& r) {
                       return SandboxServer::json(
                           QVariantMap{{"code", "SUCCESS"},
                                       {"msg", "查询成功"},
                                       {"result", r.server.sampleData("core/queryNotify.json")}});
                     });
}
