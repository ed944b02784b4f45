#pragma once

#include <QList>
#include <QString>

#include "core/model/BaseModel.h"
#include "core/net/ApiEndpoint.h"

// One task and its state. Setting the id also sets the icon of the tasks the
// app knows; any other id leaves the icon as it was.
class TaskModelItem : public BaseModel {
  FL_RECORD(TaskModelItem, {"tasklistid"}, {"isfinish"}, {"name"}, {"points"}, {"tasktype"},
            {"shakenum"}, {"dayshakenum"})
  FL_TEXT(tasklistid, setTasklistidValue)
  FL_TEXT(isfinish, setIsfinish)  // "1" collected, "2" ready to collect, "3" not yet done
  FL_TEXT(name, setName)
  FL_TEXT(points, setPoints)
  FL_TEXT(tasktype, setTasktype)
  FL_TEXT(shakenum, setShakenum)
  FL_TEXT(dayshakenum, setDayshakenum)
  FL_TEXT(taskIcon, setTaskIcon)  // null while unset

  void setTasklistid(const QVariant& value) { assignField(QStringLiteral("tasklistid"), value); }
  void assignField(const QString& property, const QVariant& value) override;

  static constexpr const char* kOfferWallTaskId = "20141110005";
};

// The daily tasks: the list with each task's state and the collection of a
// task's reward. Class operations only; each block runs once on the main
// thread and an empty block is never called.
class TaskModel {
 public:
  // The tasks (possibly empty) and Ok, or no tasks, the message and Failed.
  using TaskListBlock = TypedResultBlock<QList<TaskModelItem>>;
  // The reward text ("data"."points", e.g. "+10摇币") on success, "" otherwise.
  using TaskAwardBlock = TypedResultBlock<QString>;

  // The offer-wall task is listed only while the server's offer-wall switch
  // is on.
  static void getTasks(TaskListBlock result);
  static void getTaskAward(const QString& taskId, TaskAwardBlock result);

  static const ApiEndpoint& taskListEndpoint();
  static const ApiEndpoint& taskAwardEndpoint();
};
