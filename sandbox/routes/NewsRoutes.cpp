// The company's news by year and the game centre's list; both are open to
// signed-out users (the token covers the empty sign). Also a stand-in for the
// outside offer-wall service's page, which checks the address's signature.
#include "core/net/FLEncrypt.h"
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

  // "key" must be the MD5 of the query text before "&key=", as sent.
  server.addRoute("ios/app/api", [](const HttpRequest& http) {
    const QByteArray marker = "&key=";
    const qsizetype at = http.query.lastIndexOf(marker);
    HttpResponse page;
    if (at < 0 || FLEncrypt::getMD5(QString::fromLatin1(http.query.left(at))) !=
                      QString::fromLatin1(http.query.mid(at + marker.size()))) {
      page.status = 403;
      page.body = "<html><body><h3>签名错误</h3></body></html>";
      return page;
    }
    page.body =
        "<html><head><meta charset=\"utf-8\"><title>免费赚摇币</title>"
        "<meta name=\"viewport\" content=\"width=device-width\"></head><body>"
        "<h3>免费赚摇币</h3><p>安装并试用下列应用即可获得摇币（沙盒示例页）。</p>"
        "<ul><li><a id=\"offer1\" href=\"/ios/app/offer?id=1\">开心消消乐园 +100摇币</a></li>"
        "<li><a id=\"offer2\" href=\"/ios/app/offer?id=2\">欢乐斗地主 +80摇币</a></li>"
        "<li><a id=\"open1\" href=\"xiaoxiaole://open\">已安装？打开开心消消乐园</a></li></ul>"
        "</body></html>";
    return page;
  });

  // One offer's page, reached by a link of the wall (the app's back item
  // returns to the wall first).
  server.addRoute("ios/app/offer", [](const HttpRequest& http) {
    const QString id = http.params.value("id").toString();
    HttpResponse page;
    page.body = ("<html><head><meta charset=\"utf-8\"><title>应用详情</title></head><body>"
                 "<h3>应用详情</h3><p>第" +
                 id.toHtmlEscaped() + "个应用：下载并打开3分钟即可获得摇币。</p></body></html>")
                    .toUtf8();
    return page;
  });
}
