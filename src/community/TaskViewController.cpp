/*
 * Shows the signed-in user's tasks and acts on their buttons. viewDidLoad builds the table with
 * this controller as its data source, loads once, and reloads whenever the signed-in account
 * changes. loadData fetches the tasks, or clears them for a guest. Each row's button keeps its row
 * in its tag. selectedTask then claims a ready reward, ignores a claimed task, or leaves this
 * screen and posts a menu change to the entry that jumpFor gives. m_tasks is empty until a
 * successful reply, and the table shows no rows until then.
 */
#include "community/TaskViewController.h"

#include <QHash>

#include "community/CommunityLog.h"
#include "community/TaskTableViewCell.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/SignedInUserWatch.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"

namespace {
namespace st {
constexpr double kTableTop = 0;
}  // namespace st
}  // namespace

// A fixed map from task id to menu group and screen, built on the first call. Any other id gets
// nullopt, so pressing its button does nothing.
std::optional<TaskViewController::Jump> TaskViewController::jumpFor(const QString& taskId) {
  static const QHash<QString, Jump> jumps{
      {"20141110001", {0, "HomeADListNav"}}, {"20141110003", {1, "UserInfoNva"}},
      {"20141110004", {1, "UserInfoNva"}},   {"20141110005", {1, "WPIntegralWallNav"}},
      {"20141110006", {0, "BoAwardNav"}},
  };
  const auto it = jumps.constFind(taskId);
  if (it == jumps.constEnd()) return std::nullopt;
  return *it;
}

void TaskViewController::viewDidLoad() {
  // The list starts empty, so the table has zero rows until the first reply.
  m_tasks.reset();
  setTitle(QStringLiteral("任务"));
  UIViewControllerFLNavBar::setHomeLeftBarItem(this);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setViewShouldUpdateWithGlobalColor(true);
  const QRectF b = view()->bounds();
  m_table = new TableView(QRectF(0, st::kTableTop, b.width(), b.height() - st::kTableTop));
  m_table->setBackgroundColor(Qt::transparent);
  m_table->setDataSource(this);
  // cellForRow dequeues by this identifier and casts the result to TaskTableViewCell, so the two
  // must match.
  m_table->registerCell(TaskTableViewCell::kIdentifier, [] { return new TaskTableViewCell; });
  view()->addSubview(m_table);
  loadData();
  // The tasks done and their coins collected are the user's; a guest has none.
  SignedInUserWatch::observe(this, [this] { loadData(); });
}

void TaskViewController::loadData() {
  // The account is captured at request time so the reply can be checked against the account shown
  // when it arrives.
  const QString account = SignedInUserWatch::account();
  if (account.isEmpty()) {
    // The tasks are served to a signed-in account only.
    m_tasks.reset();
    m_table->reloadData();
    return;
  }
  ProgressHUD::show();
  QPointer<TaskViewController> self(this);
  TaskModel::getTasks(
      [self, account](const QList<TaskModelItem>& tasks, const QString& msg, ResultStatus status) {
        // The HUD is dismissed before the checks, so it goes away even when the reply is dropped.
        ProgressHUD::dismiss();
        // A reply asked for another account than the one shown now is dropped.
        if (!self || SignedInUserWatch::account() != account) return;
        // On failure the earlier list stays and the server's message is shown.
        if (status) {
          self->m_tasks = tasks;
          self->m_table->reloadData();
        } else {
          FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
        }
      });
}

int TaskViewController::numberOfRows(TableView*, int) {
  return m_tasks ? int(m_tasks->size()) : 0;
}

double TaskViewController::heightForRow(TableView*, const IndexPath&) {
  return TaskTableViewCell::kHeight;
}

TableViewCell* TaskViewController::cellForRow(TableView* table, const IndexPath& indexPath) {
  auto* cell =
      static_cast<TaskTableViewCell*>(table->dequeueReusableCell(TaskTableViewCell::kIdentifier));
  // tag = row + 100 and the press handler subtracts 100 again: row 3 gives tag 103, which gives
  // row 3.
  cell->fill(m_tasks->at(indexPath.row));
  Button* button = cell->taskButton();
  button->setTag(indexPath.row + 100);
  // A reused cell would otherwise keep its earlier row's action and fire both.
  button->removeAllActions();
  QPointer<TaskViewController> self(this);
  // The row is read from the tag when the button is pressed, not captured here.
  button->addAction([self](Button* pressed) {
    if (self) self->selectedTask(pressed->tag() - 100);
  });
  return cell;
}

void TaskViewController::selectedTask(int row) {
  // Rejects a row outside the current list, for example a stale tag after the list got shorter.
  if (!m_tasks || row < 0 || row >= m_tasks->size()) return;
  const TaskModelItem& task = m_tasks->at(row);
  const QString state = task.isfinish();
  if (state == QLatin1String("2")) {
    claim(row);
    return;
  }
  if (state == QLatin1String("1")) return;
  const auto jump = jumpFor(task.tasklistid());
  if (!jump) return;
  // Leaves this screen first, then tells the menu which group and screen to switch to.
  UIViewControllerFLNavBar::backAction(this);
  NotificationCenter::defaultCenter().post(
      kFLNotificationChangeToMenu, {{FLUserInfoKeys::kMenuTypeIdentify, jump->menuGroup},
                                    {FLUserInfoKeys::kMenuStoryboardid, jump->storyboardID}});
}

void TaskViewController::claim(int row) {
  ProgressHUD::show();
  QPointer<TaskViewController> self(this);
  // The id, not the row, is carried into the reply, because the list may change before it arrives.
  const QString id = m_tasks->at(row).tasklistid();
  TaskModel::getTaskAward(
      id, [self, id](const QString& points, const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (!self) return;
        if (!status) {
          FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
          return;
        }
        FLAlertView::showAlertTitle(QString(), QStringLiteral("恭喜你成功获取到\n%1").arg(points),
                                    {QStringLiteral("确定")});
        // The list may have been reloaded meanwhile: mark the claimed task by id.
        if (self->m_tasks)
          for (TaskModelItem& task : *self->m_tasks)
            if (task.tasklistid() == id) task.setIsfinish(QStringLiteral("1"));
        self->m_table->reloadData();
        qCInfo(lcCommunity) << "task reward claimed";
        // Tells observers that the user's data changed after the reward was credited.
        NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
      });
}
