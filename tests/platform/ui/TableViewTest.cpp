/*
 * Checks TableView's cell recycling, section layout, scrolling and inset animations against a data
 * source whose row heights each test sets directly. CountedCell keeps static counts of live cells
 * and prepareForReuse calls, so tests can bound how many cells the table holds and see that all of
 * them go when the table does. Rows hands out CountedCells through dequeueReusableCell, records
 * the row each was filled for and every selection, and counts height queries. The fixture wires
 * both to a full-window table. Each test fills rows.heights and calls reloadData;
 * expectCellsMatchRows then compares the shown cells with the table's geometry.
 */
#include <QPointer>
#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/TableView.h"

namespace {

// A cell that counts the live instances, so tests see what the table keeps.
class CountedCell : public TableViewCell {
 public:
  // Constructions minus destructions; both counters are static, so SetUp zeroes them or they would
  // carry over between tests.
  static inline int alive = 0;
  static inline int prepared = 0;
  CountedCell() : TableViewCell("row") { ++alive; }
  ~CountedCell() override { --alive; }
  // Counts how often the table recycled a cell instead of making a new one.
  void prepareForReuse() override { ++prepared; }
  // The row cellForRow last filled this cell for; it stays {-1, -1} until then, so a cell placed
  // at a row it was never filled for fails the check.
  IndexPath shownFor{-1, -1};
};

// Rows of the given heights per section; optional section headers and footers.
struct Rows : TableViewDataSource {
  // One inner vector per section and one height per row; the vector sizes are the section and row
  // counts, so an empty inner vector is a section with no rows.
  std::vector<std::vector<double>> heights;
  double headerHeight = 0;
  double footerHeight = 0;
  // Lets tests check that a reload asks each height exactly once and that scrolling asks none.
  int heightCalls = 0;
  QList<IndexPath> selected;

  int numberOfSections(TableView*) override { return int(heights.size()); }
  int numberOfRows(TableView*, int section) override {
    return int(heights[size_t(section)].size());
  }
  TableViewCell* cellForRow(TableView* table, const IndexPath& ip) override {
    // The cast holds only because the fixture registers "row" with a factory that makes
    // CountedCell.
    auto* cell = static_cast<CountedCell*>(table->dequeueReusableCell("row"));
    cell->shownFor = ip;
    return cell;
  }
  double heightForRow(TableView*, const IndexPath& ip) override {
    ++heightCalls;
    return heights[size_t(ip.section)][size_t(ip.row)];
  }
  void didSelectRow(TableView*, const IndexPath& ip) override { selected << ip; }
  double heightForHeaderInSection(TableView*, int) override { return headerHeight; }
  // Tags 100 + section and 200 + section tell which section a header or footer was made for; for
  // example, header 2 carries 102.
  View* viewForHeaderInSection(TableView*, int section) override {
    auto* v = new View;
    v->setTag(100 + section);
    return v;
  }
  double heightForFooterInSection(TableView*, int) override { return footerHeight; }
  View* viewForFooterInSection(TableView*, int section) override {
    auto* v = new View;
    v->setTag(200 + section);
    return v;
  }
};

// Heights cycle 30, 40, 50, 60, 70, so every five rows add 250 points; row 7 is 30 + 2 * 10 = 50.
std::vector<double> variableHeights(int count) {
  std::vector<double> h;
  for (int r = 0; r < count; ++r)
    h.push_back(30 + (r % 5) * 10);
  return h;
}

class TableViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    CountedCell::alive = 0;
    CountedCell::prepared = 0;
    table = new TableView(QRectF(0, 0, 375, 667));
    table->registerCell("row", [] { return new CountedCell; });
    table->setDataSource(&rows);
    window->addSubview(table);
  }
  // Every shown cell sits at its row's rect and was filled for that row; the
  // cells cover the visible rect (rows that overlap it all have cells).
  void expectCellsMatchRows() {
    // A shown cell must reach within kPrefetchMargin of the visible band; a cell kept any farther
    // out fails.
    const double top = table->contentOffset().y();
    const double bottom = top + table->bounds().height();
    for (TableViewCell* cell : table->visibleCells()) {
      const auto ip = table->indexPathForCell(cell);
      ASSERT_TRUE(ip);
      EXPECT_EQ(static_cast<CountedCell*>(cell)->shownFor, *ip);
      EXPECT_EQ(cell->frame(), table->rectForRow(*ip));
      EXPECT_FALSE(cell->isHidden());
      const QRectF r = table->rectForRow(*ip);
      EXPECT_TRUE(r.bottom() > top - TableView::kPrefetchMargin &&
                  r.top() < bottom + TableView::kPrefetchMargin)
          << ip->row;
    }
    // Probes every 10 points down the visible part, clamped at 0 so a pull past the top does not
    // probe above the content; each row found there must have a cell.
    for (double y = std::max(0.0, top); y < bottom; y += 10) {
      const auto ip = table->indexPathForRowAtPoint(QPointF(10, y));
      if (ip) {
        EXPECT_NE(table->cellForRow(*ip), nullptr) << "row " << ip->row << " at " << y;
      }
    }
  }
  Rows rows;
  TableView* table = nullptr;
};

// 667 points of 44-point rows plus the margin on both sides.
const int kBound = int(std::ceil((667 + 2 * TableView::kPrefetchMargin) / 44)) + 1;

}  // namespace

TEST_F(TableViewTest, ThousandRowsMakeCellsOnlyForTheRowsInSight) {
  // One section of 1000 rows, each 44 points tall, gives a content height of 44000.
  rows.heights = {std::vector<double>(1000, 44)};
  table->reloadData();
  EXPECT_EQ(rows.heightCalls, 1000);
  EXPECT_EQ(table->numberOfRows(0), 1000);
  EXPECT_EQ(table->contentSize(), QSizeF(375, 44000));
  EXPECT_LE(CountedCell::alive, kBound);
  EXPECT_EQ(int(table->visibleCells().size()), CountedCell::alive);
  ASSERT_NE(table->cellForRow({0, 0}), nullptr);
  EXPECT_EQ(table->cellForRow({0, 0})->frame(), QRectF(0, 0, 375, 44));
  // Row 500 starts at 22000, far below the first 667 points, so it has no cell.
  EXPECT_EQ(table->cellForRow({0, 500}), nullptr);
  expectCellsMatchRows();

  // A reload reuses the cells and asks each height once more.
  const int made = CountedCell::alive;
  // Reloading keeps the same cells: the live count stays the same and each cell goes through
  // prepareForReuse.
  table->reloadData();
  EXPECT_EQ(rows.heightCalls, 2000);
  EXPECT_EQ(CountedCell::alive, made);
  EXPECT_GE(CountedCell::prepared, made);

  // Scrolling, by offset and in small steps, keeps the bound and shows the right rows.
  table->setContentOffset(QPointF(0, 500 * 44));
  EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
  ASSERT_NE(table->cellForRow({0, 500}), nullptr);
  EXPECT_EQ(table->cellForRow({0, 500})->frame(), QRectF(0, 22000, 375, 44));
  expectCellsMatchRows();
  // Thirty steps down by 97 and thirty up by 131 put cell edges at varied places; from 22000 the
  // offset ends at 22000 + 2910 - 3930 = 20980.
  for (int step = 0; step < 60; ++step) {
    table->setContentOffset(table->contentOffset() + QPointF(0, step < 30 ? 97 : -131));
    ASSERT_LE(CountedCell::alive, kBound + 1) << step;
    expectCellsMatchRows();
  }
  // The last rows, and a drag back up.
  table->setContentOffset(table->maximumOffset());
  ASSERT_NE(table->cellForRow({0, 999}), nullptr);
  expectCellsMatchRows();
  // At maximumOffset this is 44000 - 667 = 43333.
  const double before = table->contentOffset().y();
  // In window points: the table's own coordinates move with its content.
  Touch::pan(window.get(), QPointF(100, 100), QPointF(100, 500), 0.5, 10);
  advance(0.5);
  EXPECT_NEAR(table->contentOffset().y(), before - 400, 1);
  expectCellsMatchRows();
  EXPECT_LE(CountedCell::alive, kBound + 1);
  EXPECT_EQ(rows.heightCalls, 2000);
}

TEST_F(TableViewTest, TheTableFreesEveryCellPooledOrShown) {
  rows.heights = {std::vector<double>(1000, 44)};
  table->reloadData();
  table->setContentOffset(QPointF(0, 300));
  table->setContentOffset(QPointF(0, 5000));
  // At 5000 the cells made near the top are out of sight, so the extra live cells sit in the reuse
  // pool.
  ASSERT_GT(CountedCell::alive, int(table->visibleCells().size()));  // some are pooled
  // A cell the source dequeued but never returned belongs to the table too.
  table->dequeueReusableCell("row");
  table->dequeueReusableCell("row");
  delete table;
  EXPECT_EQ(CountedCell::alive, 0);

  // The same through a window that goes away.
  auto other = std::make_unique<Window>();
  auto* second = new TableView(QRectF(0, 0, 375, 667));
  second->registerCell("row", [] { return new CountedCell; });
  second->setDataSource(&rows);
  other->addSubview(second);
  second->reloadData();
  second->setContentOffset(QPointF(0, 2000));
  ASSERT_GT(CountedCell::alive, 0);
  // Destroying the window takes its subview table with it; advance(0) turns the clock once before
  // the count is read.
  other.reset();
  advance(0);
  EXPECT_EQ(CountedCell::alive, 0);
}

TEST_F(TableViewTest, SectionHeadersAndFootersSitAmongTheRows) {
  // The middle section has no rows, yet it still gets its 30-point header and 20-point footer.
  rows.heights = {{44, 44}, {}, {60, 30, 90}};
  rows.headerHeight = 30;
  rows.footerHeight = 20;
  auto* header = new View(QRectF(0, 0, 375, 100));
  table->setTableHeaderView(header);
  auto* footer = new View(QRectF(0, 0, 375, 50));
  table->setTableFooterView(footer);
  table->reloadData();

  // Section 0 starts under the table header: 100 + 30 header, rows, 20 footer.
  const QRectF h0(0, 100, 375, 30), f0(0, 218, 375, 20);
  const QRectF h1(0, 238, 375, 30), f1(0, 268, 375, 20);
  const QRectF h2(0, 288, 375, 30), f2(0, 498, 375, 20);
  EXPECT_EQ(table->rectForHeaderInSection(0), h0);
  EXPECT_EQ(table->rectForFooterInSection(1), f1);
  const std::vector<std::pair<View*, QRectF>> expected{
      {table->headerViewForSection(0), h0}, {table->footerViewForSection(0), f0},
      {table->headerViewForSection(1), h1}, {table->footerViewForSection(1), f1},
      {table->headerViewForSection(2), h2}, {table->footerViewForSection(2), f2}};
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_NE(expected[i].first, nullptr) << i;
    EXPECT_EQ(expected[i].first->frame(), expected[i].second) << i;
    EXPECT_EQ(expected[i].first->superview(), table);
  }
  EXPECT_EQ(table->headerViewForSection(2)->tag(), 102);
  EXPECT_EQ(table->cellForRow({0, 1})->frame(), QRectF(0, 174, 375, 44));
  EXPECT_EQ(table->cellForRow({2, 0})->frame(), QRectF(0, 318, 375, 60));
  EXPECT_EQ(table->cellForRow({2, 2})->frame(), QRectF(0, 408, 375, 90));
  EXPECT_EQ(footer->frame(), QRectF(0, 518, 375, 50));
  EXPECT_EQ(table->contentSize().height(), 568);
  // Headers, footers and the table's own header hold no row.
  for (double y : {50.0, 115.0, 230.0, 250.0, 280.0, 300.0, 510.0, 540.0})
    EXPECT_FALSE(table->indexPathForRowAtPoint(QPointF(10, y))) << y;
  EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, 320)), (IndexPath{2, 0}));
}

TEST_F(TableViewTest, SectionViewsComeAndGoWithTheirSection) {
  rows.heights = std::vector<std::vector<double>>(50, std::vector<double>(10, 44));
  rows.headerHeight = 28;
  table->reloadData();
  // The QPointer goes null once the table deletes the header view.
  QPointer<View> first = table->headerViewForSection(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(table->headerViewForSection(40), nullptr);
  // Section 40 starts at 40 * (28 + 440) = 18720, so header 0 drops far out of sight.
  table->scrollToRow({40, 0}, TableView::Top, false);
  advance(0);
  EXPECT_FALSE(first);  // let go once out of sight
  ASSERT_NE(table->headerViewForSection(40), nullptr);
  EXPECT_EQ(table->headerViewForSection(40)->frame(), table->rectForHeaderInSection(40));
  EXPECT_EQ(table->contentOffset().y(), table->rectForRow({40, 0}).top());
  // Across sections the cells stay bounded too.
  for (int s = 0; s < 50; s += 7) {
    table->scrollToRow({s, 5}, TableView::Middle, false);
    EXPECT_LE(CountedCell::alive, kBound + 1);
    expectCellsMatchRows();
  }
  // A reload lets the old section views go.
  QPointer<View> shown;
  // Any header still shown serves to see that reloadData lets the old section views go.
  for (int s = 0; s < 50 && !shown; ++s)
    shown = table->headerViewForSection(s);
  ASSERT_TRUE(shown);
  table->reloadData();
  advance(0);
  EXPECT_FALSE(shown);
}

TEST_F(TableViewTest, ScrollToRowAndRowAtPointWithVariableHeights) {
  rows.heights = {variableHeights(1000)};
  table->reloadData();
  // tops[r] is the top of row r and tops[1000] is the content height: 200 * 250 = 50000, so maxY =
  // 49333.
  std::vector<double> tops{0};
  for (double h : rows.heights[0])
    tops.push_back(tops.back() + h);
  const double maxY = tops.back() - 667;
  EXPECT_EQ(table->maximumOffset().y(), maxY);
  for (int r : {0, 1, 4, 5, 377, 999}) {
    const double h = tops[size_t(r) + 1] - tops[size_t(r)];
    EXPECT_EQ(table->rectForRow({0, r}), QRectF(0, tops[size_t(r)], 375, h));
    // A point at a row's top, and one half a point above its bottom, both belong to that row;
    // tops.back() and -1 lie outside every row.
    EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(5, tops[size_t(r)])), (IndexPath{0, r}));
    EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(5, tops[size_t(r)] + h - 0.5)),
              (IndexPath{0, r}));
  }
  EXPECT_FALSE(table->indexPathForRowAtPoint(QPointF(5, tops.back())));
  EXPECT_FALSE(table->indexPathForRowAtPoint(QPointF(5, -1)));

  struct Case {
    int row;
    TableView::ScrollPosition position;
    double offset;
  };
  // Row 300 starts at 15000 and is 30 tall, so centring it gives 15015 - 333.5 = 14681.5; Bottom
  // gives 15030 - 667 = 14363.
  const double mid300 = (tops[300] + tops[301]) / 2 - 667 / 2.0;
  // Row 0 at Bottom and row 2 at Middle would need negative offsets, and rows 999 and 995 would
  // need offsets past maxY, so these cases expect 0 and maxY.
  for (const Case& c : {Case{300, TableView::Top, tops[300]}, Case{300, TableView::Middle, mid300},
                        Case{300, TableView::Bottom, tops[301] - 667},
                        Case{0, TableView::Bottom, 0}, Case{2, TableView::Middle, 0},
                        Case{999, TableView::Top, maxY}, Case{995, TableView::Middle, maxY}}) {
    table->scrollToRow({0, c.row}, c.position, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), c.offset) << c.row << " " << c.position;
    ASSERT_NE(table->cellForRow({0, c.row}), nullptr) << c.row;
    expectCellsMatchRows();
  }
  // Animated, on the clock.
  table->scrollToRow({0, 600}, TableView::Top, true);
  advance(0.4);
  EXPECT_DOUBLE_EQ(table->contentOffset().y(), tops[600]);
  expectCellsMatchRows();
  // With an inset the row lands under it.
  table->setContentInset(EdgeInsets{64, 0, 0, 0});
  table->scrollToRow({0, 10}, TableView::Top, false);
  EXPECT_DOUBLE_EQ(table->contentOffset().y(), tops[10] - 64);
}

TEST_F(TableViewTest, ReloadRowsAndTapsWorkOnTheShownRows) {
  rows.heights = {std::vector<double>(100, 44)};
  table->reloadData();
  TableViewCell* third = table->cellForRow({0, 3});
  ASSERT_NE(third, nullptr);
  rows.heights[0][2] = 100;
  rows.heightCalls = 0;
  // Only {0, 2} exists: the table has 100 rows and no section 3, so just one height is asked.
  table->reloadRows({{0, 2}, {0, 500}, {3, 0}});
  EXPECT_EQ(rows.heightCalls, 1);  // only the row that exists
  EXPECT_EQ(table->rectForRow({0, 2}), QRectF(0, 88, 375, 100));
  EXPECT_EQ(table->cellForRow({0, 3}), third);  // untouched rows keep their cells, moved
  // Row 2 now spans 88 to 188, which moves row 3 to 188 and makes the content 99 * 44 + 100 =
  // 4456.
  EXPECT_EQ(third->frame(), QRectF(0, 188, 375, 44));
  EXPECT_EQ(table->contentSize().height(), 4456);
  expectCellsMatchRows();

  // y 150 falls in row 2 (88 to 188) and y 200 in row 3 (188 to 232).
  Touch::tap(table, QPointF(100, 150));
  Touch::tap(table, QPointF(100, 200));
  EXPECT_EQ(rows.selected, (QList<IndexPath>{{0, 2}, {0, 3}}));
}

TEST_F(TableViewTest, LoadingInsetSlidesToSixtyOnTheClock) {
  rows.heights = {std::vector<double>(30, 44)};
  table->reloadData();
  int refreshes = 0;
  table->addPullToRefresh([&] { ++refreshes; });
  RefreshControlView* pull = table->pullToRefreshView();
  // trigger calls the handler at once and sets the target top inset to 60, while contentInset
  // slides there on the clock: below 1 at first, partway after 0.1 s, and 60 after 0.2 s.
  pull->trigger();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(table->targetContentInset().top, 60);
  EXPECT_LT(table->contentInset().top, 1);
  advance(0.1);
  EXPECT_GT(table->contentInset().top, 1);
  EXPECT_LT(table->contentInset().top, 59);
  advance(0.1);
  EXPECT_DOUBLE_EQ(table->contentInset().top, 60);
  pull->stopAnimating();
  advance(0.2);
  EXPECT_DOUBLE_EQ(table->contentInset().top, 0);

  // Stopped halfway, it goes back to the inset it came from.
  table->setContentInset(EdgeInsets{10, 0, 0, 0});
  pull->trigger();
  advance(0.1);
  pull->stopAnimating();
  advance(0.2);
  EXPECT_DOUBLE_EQ(table->contentInset().top, 10);

  // The load-more control grows the bottom inset the same way.
  table->addInfiniteScrolling([] {});
  table->infiniteScrollingView()->startAnimating();
  advance(0.2);
  EXPECT_DOUBLE_EQ(table->contentInset().bottom, 60);
  // The load-more view sits at the end of the content, 30 * 44 = 1320.
  EXPECT_EQ(table->infiniteScrollingView()->frame().top(), 30 * 44);
}
