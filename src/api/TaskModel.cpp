/*
 * Fetches the daily task list and claims a task's reward through ApiRequest::sendForData. Each
 * listed entry has its tasklistid decrypted with the list endpoint's DES key and becomes a
 * TaskModelItem, whose id also sets the icon of a known task. The offer-wall task is dropped while
 * the client state's switch is off.
 */
#include "api/TaskModel.h"

#include <QHash>

#include "core/model/FLClient.h"
#include "core/model/UserInfoItem.h"

namespace {
const ApiEndpoint kTaskList{"tasks", "wlp/mousercenter_618", "queryTaskList.do"};
const ApiEndpoint kTaskPoints{"tasks", "wlp/mousercenter_618", "getTaskPoints.do"};

QString iconForTask(const QString& id) {
  static const QHash<QString, QString> icons{
      {"20141110001", "rw_shake"},    {"20141110002", "rw_step"},     {"20141110003", "rw_persion"},
      {"20141110004", "rw_persion_"}, {"20141110005", "rw_download"}, {"20141110006", "rw_dice"}};
  // An unknown id gives a null string, which assignField treats as no icon.
  return icons.value(id);
}

// The server's offer-wall switch as the client state last fetched it.
bool offerWallOn() {
  const auto state = FLClient::currentClient().clientFunctionState();
  // No client state yet counts as off, which hides the offer-wall task.
  return state && state->iospointswall();
}
}  // namespace

void TaskModelItem::assignField(const QString& property, const QVariant& value) {
  // The base stores the value first, so an id without an icon is still kept.
  BaseModel::assignField(property, value);
  if (property != QLatin1String("tasklistid")) return;
  const QString icon = iconForTask(textOf(value));
  if (!icon.isNull()) setField(QStringLiteral("taskIcon"), icon);
}

const ApiEndpoint& TaskModel::taskListEndpoint() {
  return kTaskList;
}

const ApiEndpoint& TaskModel::taskAwardEndpoint() {
  return kTaskPoints;
}

void TaskModel::getTasks(TaskListBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ApiRequest::sendForData(
      kTaskList, QVariantMap{{"accountId", user.accountId()}, {"appid", "1"}}, QVariantMap{},
      user.sign(),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg) {
        // With an empty block the reply is dropped unread.
        if (!result) return;
        if (!json) return result({}, msg, ResultStatus::Failed);
        const QString des = kTaskList.keys().desKey;
        const bool offerWall = offerWallOn();
        QList<TaskModelItem> tasks;
        for (const QVariant& entry : json->value("data").toList()) {
          // Only tasklistid is decrypted. An entry that is not a map after decryption is skipped,
          // so the result may be shorter than "data".
          const QVariant decrypted = ApiReply::decryptFields(entry, {"tasklistid"}, des);
          if (decrypted.typeId() != QMetaType::QVariantMap) continue;
          TaskModelItem task = TaskModelItem::initWithDataDic(decrypted.toMap());
          // The id is compared after decryption, so the filter needs the list endpoint's key to be
          // right.
          if (task.tasklistid() == QLatin1String(TaskModelItem::kOfferWallTaskId) && !offerWall)
            continue;
          tasks.append(task);
        }
        result(tasks, msg, ResultStatus::Ok);
      });
}

void TaskModel::getTaskAward(const QString& taskId, TaskAwardBlock result) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  ApiRequest::sendForData(
      kTaskPoints,
      QVariantMap{{"accountId", user.accountId()}, {"appid", "1"}, {"tasklistid", taskId}},
      QVariantMap{}, user.sign(),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg) {
        if (!result) return;
        if (!json) return result(QString(), msg, ResultStatus::Failed);
        // A missing "data" or "points" yields an empty string, still with Ok.
        const QString points = json->value("data").toMap().value("points").toString();
        result(points, msg, ResultStatus::Ok);
      });
}
