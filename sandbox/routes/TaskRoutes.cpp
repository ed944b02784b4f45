// Tasks: the list with each task's state for the user (by what the account
// did), and collecting a finished task's coins (which go to the user's
// account once, or once a day for a daily task).
#include <QRegularExpression>
#include <optional>

#include "server/SandboxActivity.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"

namespace {

// The tasks the server follows for each account; any other task keeps the
// sample's state.
const QString kShakeTask = QStringLiteral("20141110001");    // 每日摇一摇
const QString kProfileTask = QStringLiteral("20141110003");  // 完善个人资料
const QString kHeadTask = QStringLiteral("20141110004");     // 上传头像
const QString kRoomTask = QStringLiteral("20141110006");     // 玩一次夺宝房间
// Tasks of this kind are done again every day.
const QString kDaily = QStringLiteral("1");

const QString kCollected = QStringLiteral("1");
const QString kDone = QStringLiteral("2");
const QString kOpen = QStringLiteral("3");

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

// The profile that profile completion fills: a nickname, the sex ("1" or
// "2"; "0" is none chosen) and at least one favourite ad type. The head
// image is a task of its own.
bool profileFilled(const QVariantMap& user) {
  const QString sex = user.value("sex").toString();
  return !user.value("nickname").toString().isEmpty() &&
         (sex == QLatin1String("1") || sex == QLatin1String("2")) &&
         !user.value("favorite").toString().isEmpty();
}

// Whether the task is done for the account, as far as the server follows it;
// nullopt for a task it does not follow.
std::optional<bool> doneFor(SandboxServer& server, const QVariantMap& user, QVariantMap& task) {
  const QString accountId = user.value("accountId").toString();
  const QString id = task.value("tasklistid").toString();
  if (id == kShakeTask) {
    // The shakes the account made today out of the day's shakes (the
    // sample's figure, and one more for each share that earned a shake
    // today).
    const int shakes = SandboxActivity::shakesToday(server, accountId);
    const int dayShakes =
        task.value("dayshakenum").toInt() + SandboxActivity::sharesToday(server, accountId);
    task.insert("shakenum", QString::number(shakes));
    task.insert("dayshakenum", QString::number(dayShakes));
    return shakes >= dayShakes;
  }
  if (id == kHeadTask) return !user.value("headportrait").toString().isEmpty();
  if (id == kProfileTask) return profileFilled(user);
  if (id == kRoomTask) return SandboxActivity::roomsJoinedToday(server, accountId) > 0;
  return std::nullopt;
}

// The user's tasks: the sample list, each task the server follows done or
// not by what the account did, and collected only when the account collected
// it here (the sample's states speak for done or not, never for a
// collection).
QVariantList tasksOf(SandboxServer& server, const QVariantMap& user) {
  const QString accountId = user.value("accountId").toString();
  QVariantList tasks = server.sampleData("tasks/queryTaskList.json").toList();
  for (QVariant& v : tasks) {
    QVariantMap task = v.toMap();
    if (const std::optional<bool> done = doneFor(server, user, task))
      task.insert("isfinish", *done ? kDone : kOpen);
    else if (task.value("isfinish") == kCollected)
      task.insert("isfinish", kDone);
    if (collected(server, accountId, task)) task.insert("isfinish", kCollected);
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
                       const QVariantList tasks = tasksOf(r.server, *check.user);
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
                       for (const QVariant& v : tasksOf(r.server, *check.user)) {
                         const QVariantMap task = v.toMap();
                         if (task.value("tasklistid").toString() != id) continue;
                         const QString state = task.value("isfinish").toString();
                         if (state == kCollected) return SandboxServer::failure("奖励已领取");
                         if (state != kDone) return SandboxServer::failure("任务还未完成");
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
