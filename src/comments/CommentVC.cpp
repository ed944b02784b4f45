/*
 * Runs the comment list screen: a header bar with a title and back button, a table of comments,
 * and a CommentInputBar pinned to the bottom. Comments load in pages of kPageSize through
 * UserPrizeModel. A pull or an accepted post restarts from page 0, and scrolling down loads the
 * next page until m_pageCount is reached. m_generation tags each request, so replies meant for a
 * list that has since restarted are dropped. The advid and login gate may be set before or after
 * the view loads; either way they reach the bar.
 */
#include "comments/CommentVC.h"

#include <QPointer>

#include "api/UserPrizeModel.h"
#include "comments/CommentInputBar.h"
#include "comments/CommentsLog.h"
#include "comments/TalbleCell.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControlView.h"
#include "platform/ui/Screen.h"

namespace st {
constexpr double kBarY = 22;
constexpr double kBarHeight = 44;
constexpr double kTableTop = 64;
constexpr double kTitleFont = 17;
const QRectF kBackFrame(0, 7, 100, 30);
}  // namespace st

CommentVC::CommentVC() = default;

CommentVC::~CommentVC() = default;

void CommentVC::setAdvid(const QString& advid) {
  m_advid = advid;
  // Set before viewDidLoad, the value waits in m_advid and is given to the bar when the bar is
  // made; set after, it goes to the bar at once.
  if (m_bar) m_bar->setAdvid(advid);
}

void CommentVC::setLoginGate(std::function<bool(ViewController*)> gate) {
  m_loginGate = std::move(gate);
  if (m_bar) m_bar->setLoginGate(m_loginGate);
}

void CommentVC::viewDidLoad() {
  const double w = view()->bounds().width();
  const double h = view()->bounds().height();
  // The theme colour is not followed here: the list keeps its light grey.
  view()->setBackgroundColor(UIColorHexBinary::commentBackgroundColor());

  // The header bar sits at y 22 and is 44 high.
  auto* bar = new View(QRectF(0, st::kBarY, w, st::kBarHeight));
  bar->setBackgroundColor(UIColorHexBinary::commentBackgroundColor());
  m_title = new Label(QRectF(0, 0, w, st::kBarHeight));
  m_title->setText(QStringLiteral("评论"));
  m_title->setTextColor(Qt::red);
  m_title->setFont(Fonts::boldSystem(st::kTitleFont));
  m_title->setTextAlignment(Qt::AlignCenter);
  bar->addSubview(m_title);
  m_back = new Button(st::kBackFrame);
  // Left-aligned title: a label on the plain button.
  m_backLabel = new Label(QRectF(QPointF(), st::kBackFrame.size()));
  // The back label reads m_commentTitle only once, here, so a title set later does not change it.
  m_backLabel->setText(QStringLiteral("< %1").arg(m_commentTitle));
  m_backLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_back->addSubview(m_backLabel);
  // The action holds a weak pointer and pops only while the screen still exists and is in a
  // navigation controller.
  m_back->addAction([self = QPointer(this)](Button*) {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  bar->addSubview(m_back);
  view()->addSubview(bar);

  // The table fills the space between the header (top 64) and the input bar: on a 600-high view it
  // is 600 - 50 - 64 = 486 high.
  m_table =
      new TableView(QRectF(0, st::kTableTop, w, h - CommentInputBar::kHeight - st::kTableTop));
  m_table->setBackgroundColor(UIColorHexBinary::commentBackgroundColor());
  m_table->setTableFooterView(new View(QRectF(0, 0, w, 0)));
  m_table->setDataSource(this);
  TalbleCell::registerWith(m_table);
  view()->addSubview(m_table);

  m_bar = new CommentInputBar(w, this);
  m_bar->setFrame(QRectF(0, h - CommentInputBar::kHeight, w, CommentInputBar::kHeight));
  m_bar->setAdvid(m_advid);
  // A gate is passed only when one is set, so otherwise the bar keeps its default check.
  if (m_loginGate) m_bar->setLoginGate(m_loginGate);
  view()->addSubview(m_bar);

  QPointer<CommentVC> self(this);
  // What was just posted shows at once: the list starts again from the top.
  m_bar->posted = [self] {
    if (self) self->refreshFromTop();
  };
  m_table->addPullToRefresh([self] {
    if (self) self->refreshFromTop();
  });
  m_table->addInfiniteScrolling([self] {
    if (self) self->loadMore();
  });
}

void CommentVC::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // The screen draws its own header bar, so the navigation bar is hidden while it shows and
  // restored in viewWillDisappear.
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  // Each appearance empties the list, starts observing the input and triggers the pull-to-refresh
  // control, whose handler restarts from page 0.
  m_pageIndex = 0;
  m_dataArray.clear();
  m_table->reloadData();
  m_bar->startObserving();
  m_table->pullToRefreshView()->trigger();
}

void CommentVC::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
  m_bar->stopObserving();
}

void CommentVC::refreshFromTop() {
  m_pageIndex = 0;
  // Bumping m_generation makes getCommentsList drop any replies still on their way for the old
  // list.
  ++m_generation;
  m_dataArray.clear();
  m_takeIdArray.clear();
  m_table->reloadData();
  getCommentsList();
  QPointer<CommentVC> self(this);
  // The spinner stops after kRefreshEndDelay, whether or not the reply has arrived.
  MainQueue::main().postAfter(kRefreshEndDelay, [self] {
    if (self && self->m_table->pullToRefreshView())
      self->m_table->pullToRefreshView()->stopAnimating();
  });
}

void CommentVC::loadMore() {
  RefreshControlView* footer = m_table->infiniteScrollingView();
  // Pages are numbered from 0. With an m_pageCount of 3, pages 0, 1 and 2 load, and at page 2 the
  // footer only stops animating.
  if (m_pageIndex >= m_pageCount - 1) {
    if (footer) footer->stopAnimating();
    return;
  }
  ++m_pageIndex;
  // m_takeIdArray is cleared before every request, so it holds only the latest page's models,
  // while m_dataArray keeps every row.
  m_takeIdArray.clear();
  getCommentsList();
  QPointer<CommentVC> self(this);
  MainQueue::main().postAfter(kRefreshEndDelay, [self] {
    if (self && self->m_table->infiniteScrollingView())
      self->m_table->infiniteScrollingView()->stopAnimating();
  });
}

void CommentVC::getCommentsList() {
  QPointer<CommentVC> self(this);
  // The generation is captured when the request is sent; a refresh in between makes the reply
  // stale.
  const int generation = m_generation;
  ++m_loading;
  UserPrizeModel::shareModel().queryCommentListWithAdvid(
      m_advid, QString::number(m_pageIndex), QString::number(kPageSize),
      [self, generation](const AdCommentPage& page, const QString&, ResultStatus status) {
        if (!self) return;
        --self->m_loading;
        // A failed or stale reply leaves the list and m_pageCount unchanged.
        if (!status || generation != self->m_generation) return;
        self->m_pageCount = page.pageCount;
        for (const TableModel& model : page.comments) {
          self->m_takeIdArray.append(model);
          // Each model becomes a TableFrame, whose cellHeight is what heightForRow returns for
          // that row.
          self->m_dataArray.append(TableFrame(model));
        }
        self->m_table->reloadData();
      });
}

TableViewCell* CommentVC::cellForRow(TableView* table, const IndexPath& indexPath) {
  TalbleCell* cell = TalbleCell::cellWithTableView(table);
  // A row past the end of the data leaves the cell's frame unset, and heightForRow gives that row
  // 0.
  if (indexPath.row < m_dataArray.size()) cell->setTableFrame(m_dataArray.at(indexPath.row));
  // This screen is the cell's delegate; its relpyName passes a tapped name on to the bar.
  cell->setDelegate(this);
  cell->setBackgroundColor(Qt::transparent);
  return cell;
}

double CommentVC::heightForRow(TableView*, const IndexPath& indexPath) {
  return indexPath.row < m_dataArray.size() ? m_dataArray.at(indexPath.row).cellHeight : 0;
}

// Hands the tapped name and its comment to the bar, which makes that comment the reply target.
void CommentVC::relpyName(const QString& name, const TableModel& model) {
  m_bar->relpyName(name, model);
}
