// Tasks: the list with each task's state for the user, and collecting a
// finished task's coins (which go to the user's account once, or once a day
// for a daily task).
#include <QRegularExpression>

#include "server/SandboxActivity.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"

namespace {

// The daily shake task: done once the account has used the day's shakes.
const QString kShakeTask = QStringLiteral("20141110001");
// Tasks of this kind are done again every day.
const QString kDaily = QStringLiteral("1");

QString collectedKey(const QString& accountId) {
  return "tasks/collected/" + accountId;
}

// Whether the account has collected the task's coins: a daily task's only
// when that was today (on the server's clock).
bool collected(SandboxServer& server, const QString& accountId, const QVariantMap& task) {
  const QVariantMap on = server.state().value(collectedKey(accountId)).toMap();
  const QString id = task.value("tasklistid").toString();
  if (!on.contains(id)) return false;
  return task.value("tasktype") != kDaily ||
         on.value(id).toString() == SandboxActivity::today(server).toString(Qt::ISODate);
}

// The user's tasks: the sample list with this server's collections applied
// and the shake task's progress for the day: the shakes the account made
// today out of the day's shakes (the sample's figure, and one more for each
// share that earned a shake today).
QVariantList tasksOf(SandboxServer& server, const QString& accountId) {
  QVariantList tasks = server.sampleData("tasks/queryTaskList.json").toList();
  for (QVariant& v : tasks) {
    QVariantMap task = v.toMap();
    if (task.value("tasklistid") == kShakeTask) {
      const int shakes = SandboxActivity::shakesToday(server, accountId);
      const int dayShakes =
          task.value("dayshakenum").toInt() + SandboxActivity::sharesToday(server, accountId);
      task.insert("shakenum", QString::number(shakes));
      task.insert("dayshakenum", QString::number(dayShakes));
      task.insert("isfinish", shakes >= dayShakes ? "2" : "3");
    }
    if (collected(server, accountId, task)) task.insert("isfinish", "1");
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
                         const QString key = collectedKey(accountId);
                         QVariantMap on = r.server.state().value(key).toMap();
                         on.insert(id, SandboxActivity::today(r.server).toString(Qt::ISODate));
                         r.server.state().insert(key, on);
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
