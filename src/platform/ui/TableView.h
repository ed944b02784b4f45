#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

#include "platform/ui/ScrollView.h"

class Label;
class TableView;

struct IndexPath {
  int section = 0;
  int row = 0;
  bool operator==(const IndexPath&) const = default;
};

// A row of a table. Put the row's views into contentView().
class TableViewCell : public View {
  Q_OBJECT
 public:
  explicit TableViewCell(const QString& reuseIdentifier = QString());
  QString reuseIdentifier() const { return m_reuseIdentifier; }
  View* contentView() const { return m_content; }
  Label* textLabel();
  // Called before the cell is handed out again.
  virtual void prepareForReuse() {}

 protected:
  void layoutSubviews() override;

 private:
  QString m_reuseIdentifier;
  View* m_content;
  Label* m_text = nullptr;
};

// What a table asks of the screen that fills it.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSections(TableView*) { return 1; }
  virtual int numberOfRows(TableView* table, int section) = 0;
  virtual TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) = 0;
  // A negative height means the table's rowHeight.
  virtual double heightForRow(TableView*, const IndexPath&) { return -1; }
  virtual void didSelectRow(TableView*, const IndexPath&) {}
};

// The pull-to-refresh control over a table's top edge and the load-more
// control under its last row share their states: 0 stopped, 1 triggered,
// 2 loading. A custom view per state replaces the default text.
class RefreshControlView : public View {
  Q_OBJECT
 public:
  enum State { Stopped = 0, Triggered = 1, Loading = 2 };
  static constexpr double kHeight = 60;

  RefreshControlView(ScrollView* scrollView, bool atBottom, std::function<void()> action);
  int state() const { return m_state; }
  void setCustomView(View* view, int state);
  View* customView(int state) const { return m_custom.value(state); }
  void startAnimating();
  void stopAnimating();
  // Refreshes as if the user had pulled (pull-to-refresh only).
  void trigger();
  bool isShown() const { return m_shown; }
  void setShown(bool shown);

 private:
  void setState(int state);
  void offsetChanged();
  void place();
  QPointer<ScrollView> m_scroll;
  bool m_atBottom;
  std::function<void()> m_action;
  int m_state = Stopped;
  bool m_shown = true;
  QHash<int, QPointer<View>> m_custom;
  Label* m_label;
};

// A vertical list of rows built from its data source. Cells handed out by
// dequeueReusableCell() are the ones of the previous reload, reused.
class TableView : public ScrollView {
  Q_OBJECT
 public:
  explicit TableView(const QRectF& frame = QRectF());

  void setDataSource(TableViewDataSource* source) { m_source = source; }
  double rowHeight() const { return m_rowHeight; }
  void setRowHeight(double height) { m_rowHeight = height; }
  void registerCell(const QString& identifier, std::function<TableViewCell*()> factory);
  TableViewCell* dequeueReusableCell(const QString& identifier);
  void reloadData();
  void reloadRows(const QList<IndexPath>& rows);
  int numberOfRows(int section) const;
  TableViewCell* cellForRow(const IndexPath& indexPath) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
  QList<TableViewCell*> visibleCells() const;
  View* tableHeaderView() const { return m_header; }
  void setTableHeaderView(View* view);
  View* tableFooterView() const { return m_footer; }
  void setTableFooterView(View* view);

  // The pull-to-refresh and load-more controls.
  void addPullToRefresh(std::function<void()> action);
  RefreshControlView* pullToRefreshView() const { return m_pull; }
  void addInfiniteScrolling(std::function<void()> action);
  RefreshControlView* infiniteScrollingView() const { return m_more; }

 protected:
  void layoutSubviews() override;

 private:
  void layoutRows();
  TableViewDataSource* m_source = nullptr;
  double m_rowHeight = 44;
  QHash<QString, std::function<TableViewCell*()>> m_factories;
  QHash<QString, QList<TableViewCell*>> m_pool;
  QList<QList<TableViewCell*>> m_rows;
  QPointer<View> m_header;
  QPointer<View> m_footer;
  RefreshControlView* m_pull = nullptr;
  RefreshControlView* m_more = nullptr;
};
