// Table costs for a short list and a long one, so that a list's length does
// not show in what a user waits for:
//  - reloadData() of a 20-row table and of a 10,000-row table of comment-like
//    rows (avatar, name, several lines of text) of varying heights;
//  - one scroll step: the offset moves ~100 points and the rows that come into
//    sight are laid out.
// Target: the 10,000-row reload and scroll step each within 1.5x of the
// 20-row ones. Both ratios and the number of live cells are printed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kWidth = 375;
constexpr double kTextLeft = 65;
constexpr double kTextWidth = kWidth - kTextLeft - 15;

int g_liveCells = 0;

class CommentCell : public TableViewCell {
 public:
  static constexpr const char* kIdentifier = "comment";
  CommentCell() : TableViewCell(kIdentifier) {
    ++g_liveCells;
    avatar = new ImageView(QRectF(15, 10, 40, 40));
    avatar->setCornerRadius(20);
    contentView()->addSubview(avatar);
    name = new Label(QRectF(kTextLeft, 10, kTextWidth, 18));
    name->setFont(Fonts::boldSystem(14));
    contentView()->addSubview(name);
    text = new Label(QRectF(kTextLeft, 32, kTextWidth, 20));
    text->setFont(Fonts::system(14));
    text->setNumberOfLines(0);
    contentView()->addSubview(text);
  }
  ~CommentCell() override { --g_liveCells; }
  ImageView* avatar;
  Label* name;
  Label* text;

 protected:
  void layoutSubviews() override {
    TableViewCell::layoutSubviews();
    text->setFrame(QRectF(kTextLeft, 32, kTextWidth, bounds().height() - 42));
  }
};

struct Comment {
  QString name;
  QString text;
  double height;
};

// Comments with their heights measured once, as a list screen keeps them.
class Comments : public TableViewDataSource {
 public:
  explicit Comments(int count) {
    const QFont font = Fonts::system(14);
    const QString line = QStringLiteral("这家店的活动很实在，摇到的优惠券当天就能用。");
    std::map<int, double> heightForLines;
    for (int i = 0; i < count; ++i) {
      const int lines = 1 + i % 5;
      if (!heightForLines.count(lines)) {
        const QSizeF size =
            TextMetrics::size(line.repeated(lines), font, QSizeF(kTextWidth, 10000));
        heightForLines[lines] = std::max(60.0, 42 + size.height());
      }
      m_items.push_back(
          {QStringLiteral("用户%1").arg(i), line.repeated(lines), heightForLines[lines]});
    }
    QPixmap pixmap(80, 80);
    pixmap.fill(QColor(0x5a, 0x9e, 0xd6));
    m_avatar = Image(pixmap);
  }
  int numberOfRows(TableView*, int) override { return int(m_items.size()); }
  double heightForRow(TableView*, const IndexPath& ip) override {
    return m_items[size_t(ip.row)].height;
  }
  TableViewCell* cellForRow(TableView* table, const IndexPath& ip) override {
    auto* cell = static_cast<CommentCell*>(table->dequeueReusableCell(CommentCell::kIdentifier));
    const Comment& c = m_items[size_t(ip.row)];
    cell->avatar->setImage(m_avatar);
    cell->name->setText(c.name);
    cell->text->setText(c.text);
    return cell;
  }

 private:
  std::vector<Comment> m_items;
  Image m_avatar;
};

Comments& comments(int count) {
  static std::map<int, std::unique_ptr<Comments>> all;
  auto& c = all[count];
  if (!c) c = std::make_unique<Comments>(count);
  return *c;
}

// A shown window with a full-screen table of `rows` comments.
struct Screenful {
  explicit Screenful(int rows) {
    window = std::make_unique<Window>();
    window->makeKeyAndVisible();
    table = new TableView(Screen::bounds());
    table->registerCell(CommentCell::kIdentifier, [] { return new CommentCell; });
    table->setDataSource(&comments(rows));
    window->addSubview(table);
    table->reloadData();
  }
  std::unique_ptr<Window> window;
  TableView* table;
};

std::map<int, int> g_cellsWhileShown;

void BM_Reload(benchmark::State& state) {
  Screenful s(int(state.range(0)));
  for (auto _ : state)
    s.table->reloadData();
  g_cellsWhileShown[int(state.range(0))] = g_liveCells;
}

void BM_ScrollStep(benchmark::State& state) {
  Screenful s(int(state.range(0)));
  double step = 100;
  for (auto _ : state) {
    // Down to the end and back up, 100 points a step.
    double y = s.table->contentOffset().y() + step;
    if (y > s.table->maximumOffset().y() || y < 0) {
      step = -step;
      y = s.table->contentOffset().y() + step;
    }
    s.table->setContentOffset(QPointF(0, y));
  }
  g_cellsWhileShown[int(state.range(0))] =
      std::max(g_cellsWhileShown[int(state.range(0))], g_liveCells);
}

BENCHMARK(BM_Reload)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollStep)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Screen::setMainScreenSize(QSizeF(kWidth, 667));
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double reload = reporter.ratio("BM_Reload/10000", "BM_Reload/20");
  const double scroll = reporter.ratio("BM_ScrollStep/10000", "BM_ScrollStep/20");
  std::printf("\nreload 10,000 rows / 20 rows:       %.2fx (target <= 1.5x) %s\n", reload,
              reload <= 1.5 ? "ok" : "OVER");
  std::printf("scroll step 10,000 rows / 20 rows:  %.2fx (target <= 1.5x) %s\n", scroll,
              scroll <= 1.5 ? "ok" : "OVER");
  std::printf("live cells while a table was shown: %d (20 rows), %d (10,000 rows)\n",
              g_cellsWhileShown[20], g_cellsWhileShown[10000]);
  std::printf("live cells after the tables went:   %d\n", g_liveCells);
  return 0;
}
