// Feedback: a signed-in user's under the account, a guest's with an e-mail
// address. The server checks what the app checks (a text of 1..200 UTF-16
// units, the guest's address, at most kMaxEmail characters) and keeps the
// newest kMaxKept it accepts under state "feedback/received".
#include <QRegularExpression>

#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace {

constexpr int kMaxNote = 200;
// The longest address mail can deliver to.
constexpr qsizetype kMaxEmail = 254;
constexpr qsizetype kMaxKept = 1000;

std::optional<HttpResponse> checkNote(const QString& note) {
  if (note.isEmpty()) return SandboxServer::failure(QStringLiteral("反馈内容不能为空"));
  if (note.size() > kMaxNote) return SandboxServer::failure(QStringLiteral("反馈内容过长"));
  return std::nullopt;
}

void keep(SandboxServer& server, const QVariantMap& entry) {
  QVariantList received = server.state().value("feedback/received").toList();
  received << entry;
  if (received.size() > kMaxKept) received.remove(0, received.size() - kMaxKept);
  server.state().insert("feedback/received", received);
}

}  // namespace

void registerFeedbackRoutes(SandboxServer& server) {
  server.addEndpoint(
      {.area = "feedback",
       .path = "wlp/moother_618/saveFeedback.do",
       .encrypted = {"accountId", "appid"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        if (auto refused = checkNote(r.value("note"))) return *refused;
        keep(r.server, {{"accountId", r.value("accountId")}, {"note", r.value("note")}});
        return SandboxServer::success(QVariantMap(), QStringLiteral("反馈成功"));
      });

  server.addEndpoint({.area = "feedback",
                      .path = "wlp/moother_618/saveFeedbackForUnLogin.do",
                      .encrypted = {"appid"},
                      .sign = SandboxSign::Empty},
                     [](SandboxRequest& r) {
                       static const QRegularExpression email(QStringLiteral(
                           "\\A[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}\\z"));
                       if (auto refused = checkNote(r.value("note"))) return *refused;
                       if (r.value("email").size() > kMaxEmail)
                         return SandboxServer::failure(QStringLiteral("邮箱地址过长"));
                       if (!email.match(r.value("email")).hasMatch())
                         return SandboxServer::failure(QStringLiteral("邮箱格式不正确"));
                       keep(r.server, {{"email", r.value("email")}, {"note", r.value("note")}});
                       return SandboxServer::success(QVariantMap(), QStringLiteral("反馈成功"));
                     });
}
