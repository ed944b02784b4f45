#pragma once

#include <QList>
#include <QString>

#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

class Label;
class View;

// "关于": the app's version, a description of the service and the rows that
// follow, copy, open, call and join the official accounts, open the feedback
// form and the company timeline.
class AboutUsTableViewController : public BaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  static const QString kDescription;
  enum class Row { SinaWeibo, WeiXin, WebSite, CallServers, Feedback, QGroup, BigThings };
  struct RowInfo {
    Row row;
    QString title;
  };
  static const QList<RowInfo>& rows();

  void perform(Row row);
  // Opens the QQ group's card; false when the system cannot open it.
  static bool joinGroup(const QString& group, const QString& key);
  static QString groupCardUrl(const QString& group, const QString& key);

  Label* versionNum() const { return m_version; }
  Label* content() const { return m_content; }
  TableView* tableView() const { return m_table; }

  int numberOfRows(TableView*, int) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override;
  void didSelectRow(TableView*, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;

 private:
  TableView* m_table = nullptr;
  Label* m_version = nullptr;
  Label* m_content = nullptr;
  View* m_contentView = nullptr;
};
