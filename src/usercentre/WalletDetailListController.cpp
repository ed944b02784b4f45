/*
 * Drives a paged wallet history list under a collapsing header, leaving the page requests to
 * subclasses. setUpList lays out the header, the table and the hidden empty-list label.
 * startListing then wires the header's scroll constraint, the pull action, the user-info
 * notification and the first pull, each through a QPointer to the screen. Each request a subclass
 * makes sits between beginLoad and finishLoad. These switch infinite scrolling off, and back on
 * while pages remain, choose between the list and the empty text, and end whichever refresh
 * animation ran.
 */
#include "usercentre/WalletDetailListController.h"

#include <QPointer>

#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/RefreshViews.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "usercentre/RirCoinDetailTableViewCell.h"
#include "usercentre/WalletScreens.h"

namespace {
namespace st {
constexpr double kAlertHeight = 60;
constexpr double kAlertTop = 60;
}  // namespace st
}  // namespace

WalletDetailListController::WalletDetailListController() = default;

void WalletDetailListController::setUpList(FLTHeaderView* header, double headerHeight,
                                           const QString& emptyText) {
  setViewShouldUpdateWithGlobalColor(true);
  const QRectF b = view()->bounds();
  m_header = header;
  m_headerHeight = headerHeight;
  view()->addSubview(m_header);
  // The table starts below the open header and fills the rest of the view. placeForHeader resizes
  // both the header and the table as the header collapses.
  m_table = new TableView(QRectF(0, headerHeight, b.width(), b.height() - headerHeight));
  m_table->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  m_table->setBackgroundColor(Qt::white);
  m_table->setDataSource(this);
  m_table->registerCell(RirCoinDetailTableViewCell::kIdentifier,
                        [] { return new RirCoinDetailTableViewCell; });
  view()->addSubview(m_table);
  // The empty text sits 60 below the header's bottom, in white 15-point type. It stays hidden
  // until showList finds no sections.
  m_alertText = new Label(QRectF(0, headerHeight + st::kAlertTop, b.width(), st::kAlertHeight));
  m_alertText->setTextAlignment(Qt::AlignCenter);
  m_alertText->setTextColor(Qt::white);
  m_alertText->setFont(Fonts::system(15));
  m_alertText->setText(emptyText);
  m_alertText->setHidden(true);
  view()->addSubview(m_alertText);
}

void WalletDetailListController::startListing() {
  // The callbacks below hold a QPointer. A constraint change, pull or notification that arrives
  // after the screen is destroyed then does nothing.
  QPointer<WalletDetailListController> self(this);
  m_constraint = new LayoutConstraint(
      0,
      [self](double c) {
        if (self) self->placeForHeader(c);
      },
      this);
  // setUpList must have run before this, because m_header and m_table are used without checks. The
  // header moves the constraint as the table scrolls, and the constraint calls placeForHeader.
  m_header->setScrollView(m_table, m_constraint);

  UITableViewPull::addPullAction(m_table, [self] {
    if (self) self->requestPage(true);
  });
  NotificationCenter::defaultCenter().addObserver(this, kFLNotificationForUserInfoUpdate,
                                                  [self](const Notification&) {
                                                    if (self) self->requestPage(true);
                                                  });
  // The first page arrives through the pull action added above, as requestPage(true).
  UITableViewPull::startPull(m_table);
}

void WalletDetailListController::placeForHeader(double constant) {
  const QRectF b = view()->bounds();
  // Example: with a header height of 200 and a constant of -120, the header is 80 tall and the
  // table starts at 80 and takes the remaining height.
  const double top = m_headerHeight + constant;
  m_header->setFrame(QRectF(0, 0, b.width(), top));
  m_table->setFrame(QRectF(0, top, b.width(), b.height() - top));
}

void WalletDetailListController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // The bar is hidden on appear and shown again on disappear, so the neighbouring screens keep
  // their navigation bar.
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
}

void WalletDetailListController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
}

void WalletDetailListController::beginLoad() {
  m_alertText->setHidden(true);
  // Load-more stays off during the request. The infinite-scroll action checks m_loadMoreOn, so it
  // cannot ask for another page while this one is in flight.
  setLoadMore(false);
}

void WalletDetailListController::finishLoad(bool reset, bool ok, bool morePages,
                                            const QString& msg) {
  // A failed page keeps the months already shown.
  showList();
  // Only a successful reply with pages left turns load-more back on. A failure or the last page
  // leaves it off, as beginLoad set it.
  if (ok) {
    if (morePages) loadMoreData();
  } else {
    FLAlertView::showAlertTitle(QString(), msg, {FLAlertView::kOk});
  }
  // A reset ends the pull animation. A next-page request stops the infinite-scroll spinner, if the
  // table has one.
  if (reset)
    UITableViewPull::resetPull(m_table);
  else if (RefreshControlView* more = m_table->infiniteScrollingView())
    more->stopAnimating();
}

void WalletDetailListController::loadMoreData() {
  QPointer<WalletDetailListController> self(this);
  // The infinite-scroll action is added again on each successful page. The flag is checked again
  // inside because setLoadMore(false) may turn it off before the action fires.
  UITableViewPull::addInfinite(m_table, true, [self] {
    if (self && self->m_loadMoreOn) self->requestPage(false);
  });
  m_loadMoreOn = true;
}

void WalletDetailListController::setLoadMore(bool on) {
  m_loadMoreOn = on;
  // The infinite-scroll view is removed only when it exists, so a list that never had one is left
  // as it is.
  if (!on && m_table->infiniteScrollingView()) UITableViewPull::addInfinite(m_table, false);
}

void WalletDetailListController::showList() {
  // An empty model shows the text instead of the table. reloadData runs in both cases, so the
  // table matches the model when it shows again.
  const bool empty = numberOfSections(m_table) == 0;
  m_alertText->setHidden(!empty);
  m_table->setHidden(empty);
  m_table->reloadData();
}

double WalletDetailListController::heightForRow(TableView*, const IndexPath&) {
  return RirCoinDetailTableViewCell::kHeight;
}

double WalletDetailListController::heightForHeaderInSection(TableView*, int) {
  return RirCoinDetailTableViewCell::kHeaderHeight;
}

void WalletDetailListController::exchangePrizes() {
  // The screen goes back first, then the jump to the exchange centre is posted.
  navBack();
  WalletScreens::postExchangeCentreJump();
}

void WalletDetailListController::navBack() {
  UIViewControllerFLNavBar::backAction(this);
}
