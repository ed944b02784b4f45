#pragma once

#include <QList>
#include <functional>

#include "comments/TableFrame.h"
#include "comments/cellDelegate.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

class Button;
class CommentInputBar;
class Label;

// The comments on one ad, ten to a page: pull down for page 0, pull up for
// the next page until the last one ("pageCount" − 1). Its own bar ("评论",
// "< shop name" going back), the table of TalbleCell rows, and the input bar
// at the bottom, where a tapped name becomes the "@" reply target. Each
// appearance starts again from page 0.
class CommentVC : public BaseViewController, public TableViewDataSource, public cellDelegate {
  Q_OBJECT
 public:
  static constexpr int kPageSize = 10;
  static constexpr double kRefreshEndDelay = 1.0;

  CommentVC();
  ~CommentVC() override;

  void setAdvid(const QString& advid);
  void setCommentTitle(const QString& title) { m_commentTitle = title; }
  // The sign-in gate for posting (see CommentInputBar::setLoginGate).
  void setLoginGate(std::function<bool(ViewController*)> gate);

  // Pull-down and pull-up, as the refresh controls run them.
  void refreshFromTop();
  void loadMore();
  void getCommentsList();

  // cellDelegate
  void relpyName(const QString& name, const TableModel& model) override;

  int pageIndex() const { return m_pageIndex; }
  int pageCount() const { return m_pageCount; }
  const QList<TableFrame>& dataArray() const { return m_dataArray; }
  TableView* myTableView() const { return m_table; }
  CommentInputBar* bottomView() const { return m_bar; }
  Button* backButton() const { return m_back; }
  Label* backLabel() const { return m_backLabel; }
  bool isLoading() const { return m_loading > 0; }

  // TableViewDataSource
  int numberOfRows(TableView*, int) override { return int(m_dataArray.size()); }
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  QString m_advid;
  QString m_commentTitle;
  int m_pageIndex = 0;
  int m_pageCount = 0;
  QList<TableFrame> m_dataArray;
  QList<TableModel> m_takeIdArray;
  // Raised by every pull-down: pages asked for before it are dropped.
  int m_generation = 0;
  int m_loading = 0;
  TableView* m_table = nullptr;
  CommentInputBar* m_bar = nullptr;
  Button* m_back = nullptr;
  Label* m_title = nullptr;
  Label* m_backLabel = nullptr;
  std::function<bool(ViewController*)> m_loginGate;
};
