#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/ui/RefreshControlView.h"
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
  friend class TableView;
  QString m_reuseIdentifier;
  View* m_content;
  Label* m_text = nullptr;
  // The table's bookkeeping: in its pool, or shown for row `m_row`.
  bool m_pooled = false;
  bool m_shown = false;
  quint64 m_row = 0;
};

// What a table asks of the screen that fills it. Heights are asked once per
// row (and section header/footer) on each reload; cells and header/footer
// views only for what comes into sight.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSections(TableView*) { return 1; }
  virtual int numberOfRows(TableView* table, int section) = 0;
  virtual TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) = 0;
  // A negative height means the table's rowHeight.
  virtual double heightForRow(TableView*, const IndexPath&) { return -1; }
  virtual void didSelectRow(TableView*, const IndexPath&) {}
  // Section headers and footers: a view for each section whose height is above
  // 0. The table owns the views it is given and lets them go (dispose()) when
  // their section leaves the sight or the table reloads.
  virtual double heightForHeaderInSection(TableView*, int) { return 0; }
  virtual View* viewForHeaderInSection(TableView*, int) { return nullptr; }
  virtual double heightForFooterInSection(TableView*, int) { return 0; }
  virtual View* viewForFooterInSection(TableView*, int) { return nullptr; }
};

// A vertical list of rows built from its data source, virtually: row offsets
// come from the heights, and only the rows in sight (plus kPrefetchMargin
// above and below) have cells. Cells that scroll away go, hidden, into a pool
// by reuse identifier for dequeueReusableCell() to hand out again; the table
// owns every cell, pooled or shown, and frees them with itself. It always
// bounces down and up, so a list whose rows fit still pulls.
class TableView : public ScrollView {
  Q_OBJECT
 public:
  enum ScrollPosition { Top, Middle, Bottom };
  // Points beyond the visible rect that still get cells.
  static constexpr double kPrefetchMargin = 50;

  explicit TableView(const QRectF& frame = QRectF());
  ~TableView() override;

  void setDataSource(TableViewDataSource* source) { m_source = source; }
  double rowHeight() const { return m_rowHeight; }
  void setRowHeight(double height);
  void registerCell(const QString& identifier, std::function<TableViewCell*()> factory);
  // A pooled cell of that identifier (prepared for reuse) or a new one from its factory.
  TableViewCell* dequeueReusableCell(const QString& identifier);
  void reloadData();
  void reloadRows(const QList<IndexPath>& rows);
  int numberOfSections() const { return int(m_sections.size()); }
  int numberOfRows(int section) const;
  // The row's cell while it has one (in sight), else nullptr.
  TableViewCell* cellForRow(const IndexPath& indexPath) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
  // The row at a point in content coordinates (the table's bounds).
  std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& point) const;
  // The cells in sight, top to bottom.
  QList<TableViewCell*> visibleCells() const;
  QRectF rectForRow(const IndexPath& indexPath) const;
  QRectF rectForHeaderInSection(int section) const;
  QRectF rectForFooterInSection(int section) const;
  View* headerViewForSection(int section) const;
  View* footerViewForSection(int section) const;
  void scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated);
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
  void contentOffsetDidChange() override;

 private:
  // Offsets are relative to the top of the first section (under the table header).
  struct Section {
    double top = 0;               // the section's header starts here
    double header = 0;            // header height
    double footer = 0;            // footer height
    std::vector<double> rowTops;  // rows + 1 prefix sums, from the top of the first row
    int rows() const { return int(rowTops.size()) - 1; }
    double rowsTop() const { return top + header; }
    double bottom() const { return rowsTop() + rowTops.back() + footer; }
  };
  static quint64 key(int section, int row) {
    return (quint64(quint32(section)) << 32) | quint32(row);
  }
  static IndexPath pathOf(quint64 key) { return IndexPath{int(key >> 32), int(key & 0xffffffffu)}; }

  double rowHeightFor(const IndexPath& ip);
  void computeGeometry();
  void sumSectionsFrom(int section);
  double sectionsTop() const;
  // Table header/footer and content size after the geometry changed, then the rows.
  void layoutContent();
  // Cells and section views for the rows in sight; the rest go to the pool.
  void layoutVisible();
  void recycle(TableViewCell* cell);
  void adopt(View* view);
  TableViewCell* makeCell(const IndexPath& ip);
  void placeSupplementary(std::map<int, QPointer<View>>& shown, bool header, double top,
                          double bottom);

  TableViewDataSource* m_source = nullptr;
  double m_rowHeight = 44;
  QHash<QString, std::function<TableViewCell*()>> m_factories;
  QHash<QString, QList<QPointer<TableViewCell>>> m_pool;
  std::vector<Section> m_sections;
  std::map<quint64, QPointer<TableViewCell>> m_visible;
  std::map<int, QPointer<View>> m_sectionHeaders;
  std::map<int, QPointer<View>> m_sectionFooters;
  QPointer<View> m_header;
  QPointer<View> m_footer;
  RefreshControlView* m_pull = nullptr;
  RefreshControlView* m_more = nullptr;
  bool m_inLayout = false;
  bool m_layoutAgain = false;
};
