// Tasks: the list with each task's state for the user, and collecting a
// finished task's coins (which go to the user's account once).
#include <QRegularExpression>

#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"

namespace {

// The user's tasks: the sample list with this server's collections applied.
QVariantList tasksOf(SandboxServer& server, const QString& accountId) {
  const QStringList collected = server.state().value("tasks/collected/" + accountId).toStringList();
  QVariantList tasks = server.sampleData("tasks/queryTaskList.json").toList();
  for (QVariant& v : tasks) {
    QVariantMap task = v.toMap();
    if (collected.contains(task.value("tasklistid").toString())) task.insert("isfinish", "1");
    v = task;
  }
  return tasks;
}

}  // namespace

void registerTaskRoutes(SandboxServer& server) {
  server.addEndpoint({.area = "tasks",
                      .path = "wlp/mousercenter_618/queryTaskList.do",
                      .encrypted = {"accountId", "appid"},
                      .sign = SandboxSign::User},
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (!check.user) return *check.failure;
                       const QVariantList tasks = tasksOf(r.server, r.value("accountId"));
                       return SandboxServer::success(
                           SandboxServer::encryptFields(tasks, {"tasklistid"}, r.keys), "查询成功");
                     });

  server.addEndpoint({.area = "tasks",
                      .path = "wlp/mousercenter_618/getTaskPoints.do",
                      .encrypted = {"accountId", "appid", "tasklistid"},
                      .sign = SandboxSign::User},
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (!check.user) return *check.failure;
                       const QString accountId = r.value("accountId");
                       const QString id = r.value("tasklistid");
                       for (const QVariant& v : tasksOf(r.server, accountId)) {
                         const QVariantMap task = v.toMap();
                         if (task.value("tasklistid").toString() != id) continue;
                         const QString state = task.value("isfinish").toString();
                         if (state == QLatin1String("1"))
                           return SandboxServer::failure("奖励已领取");
                         if (state != QLatin1String("2"))
                           return SandboxServer::failure("任务还未完成");
                         const QString key = "tasks/collected/" + accountId;
                         r.server.state().insert(key, r.server.state().value(key).toStringList()
                                                          << id);
                         const QString points = task.value("points").toString();
                         SandboxWallet::changeCoins(
                             r.server, accountId,
                             QString(points).remove(QRegularExpression("[^0-9]")).toLongLong(),
                             SandboxWallet::CoinRow::kTask,
                             QStringLiteral("完成任务：") + task.value("name").toString());
                         return SandboxServer::success(QVariantMap{{"points", points}}, "领取成功");
                       }
                       return SandboxServer::failure("任务不存在");
                     });
}
