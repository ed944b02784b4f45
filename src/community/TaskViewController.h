#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "api/TaskModel.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

// The user's daily tasks: a done task's reward is claimed here, an open task
// jumps to the side-menu entry where it is done.
class TaskViewController : public BaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  // Where an open task is done: the menu group (0 default, 1 the user's) and
  // the entry's screen. Unknown ids have none.
  struct Jump {
    int menuGroup = 0;
    QString storyboardID;
  };
  static std::optional<Jump> jumpFor(const QString& taskId);

  void loadData();
  void selectedTask(int row);

  const std::optional<QList<TaskModelItem>>& tasksList() const { return m_tasks; }
  TableView* tableView() const { return m_table; }

  int numberOfRows(TableView*, int) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override;

 protected:
  void viewDidLoad() override;

 private:
  void claim(int row);

  TableView* m_table = nullptr;
  std::optional<QList<TaskModelItem>> m_tasks;
};
