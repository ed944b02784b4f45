// The share texts per target (module moother): "data"."content" is the
// sample text of the action, with the prize name put in.
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

// One endpoint is registered per share action, and each lambda captures its own action name, which
// serves both as the path suffix and as the key into share/texts.json.
void registerShareRoutes(SandboxServer& server) {
  for (const char* action : {"microLetterToShare.do", "yixinShare.do", "weiboShare.do",
                             "qqSpaceShare.do", "tencentWeiboShare.do"}) {
    const QString name = QString::fromLatin1(action);
    server.addEndpoint({.area = "share",
                        .path = "wlp/moother_618/" + name,
                        .encrypted = {"accountId", "advid", "appid"},
                        .sign = SandboxSign::User},
                       [name](SandboxRequest& r) {
                         const auto check = sandboxRequireUser(r);
                         // A failed user check returns its prepared failure reply before any text
                         // is built.
                         if (check.failure) return *check.failure;
                         QString prize = r.value("prizeName");
                         // A missing or empty prizeName falls back to a fixed prize word, so the
                         // text always names something.
                         if (prize.isEmpty()) prize = QStringLiteral("大奖");
                         const QString text =
                             r.server.sampleData("share/texts.json").toMap().value(name).toString();
                         return SandboxServer::success(QVariantMap{{"content", text.arg(prize)}},
                                                       QStringLiteral("成功"));
                       });
  }
}
