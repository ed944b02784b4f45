#include "usercentre/RirCoinDetailViewController.h"

#include <QPointer>

#include "api/CoinDetailModel.h"
#include "api/UserOperationModel.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "usercentre/CoinDetailHeaderView.h"
#include "usercentre/RirCoinDetailTableViewCell.h"
#include "usercentre/UserCentreLog.h"
#include "usercentre/WalletScreens.h"

namespace {
namespace st {
constexpr double kAlertHeight = 60;
constexpr double kAlertTop = 60;
}  // namespace st
}  // namespace

RirCoinDetailViewController::RirCoinDetailViewController() = default;

void RirCoinDetailViewController::viewDidLoad() {
  setViewShouldUpdateWithGlobalColor(true);
  const QRectF b = view()->bounds();
  m_header = new CoinDetailHeaderView(b.width());
  m_header->setAutoresizingMask(View::FlexibleWidth);
  view()->addSubview(m_header);
  m_table = new TableView(QRectF(0, CoinDetailHeaderView::kHeight, b.width(),
                                 b.height() - CoinDetailHeaderView::kHeight));
  m_table->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  m_table->setBackgroundColor(Qt::white);
  m_table->setDataSource(this);
  m_table->registerCell(RirCoinDetailTableViewCell::kIdentifier,
                        [] { return new RirCoinDetailTableViewCell; });
  view()->addSubview(m_table);
  m_alertText = new Label(
      QRectF(0, CoinDetailHeaderView::kHeight + st::kAlertTop, b.width(), st::kAlertHeight));
  m_alertText->setAutoresizingMask(View::FlexibleWidth);
  m_alertText->setTextAlignment(Qt::AlignCenter);
  m_alertText->setTextColor(Qt::white);
  m_alertText->setFont(Fonts::system(15));
  m_alertText->setText(QStringLiteral("暂无摇币明细"));
  m_alertText->setHidden(true);
  view()->addSubview(m_alertText);

  // The offer wall only when the server switches it on.
  const auto switches = FLClient::currentClient().clientFunctionState();
  m_header->earnButton()->setHidden(!(switches && switches->iospointswall()));
  m_header->layoutButtons();

  QPointer<RirCoinDetailViewController> self(this);
  m_header->backButton()->addAction([self](Button*) {
    if (self) self->navCallback();
  });
  m_header->earnButton()->addAction([self](Button*) {
    if (self) self->earnRirBi();
  });
  m_header->exchangeButton()->addAction([self](Button*) {
    if (self) self->exchangePrizes();
  });
  m_header->rechargeButton()->addAction([self](Button*) {
    if (self) self->recharge();
  });

  m_constraint = new LayoutConstraint(
      0,
      [self](double c) {
        if (self) self->placeForHeader(c);
      },
      this);
  m_header->setScrollView(m_table, m_constraint);

  UITableViewPull::addPullAction(m_table, [self] {
    if (self) self->getCoinDetailByMonth(true);
  });
  NotificationCenter::defaultCenter().addObserver(this, kFLNotificationForUserInfoUpdate,
                                                  [self](const Notification&) {
                                                    if (self) self->getCoinDetailByMonth(true);
                                                  });
  resetHeaderInfo();
  UITableViewPull::startPull(m_table);
}

void RirCoinDetailViewController::placeForHeader(double constant) {
  const QRectF b = view()->bounds();
  const double top = CoinDetailHeaderView::kHeight + constant;
  m_header->setFrame(QRectF(0, 0, b.width(), top));
  m_table->setFrame(QRectF(0, top, b.width(), b.height() - top));
}

void RirCoinDetailViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
}

void RirCoinDetailViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
}

void RirCoinDetailViewController::getCoinDetailByMonth(bool reset) {
  m_alertText->setHidden(true);
  setLoadMore(false);
  QPointer<RirCoinDetailViewController> self(this);
  UserOperationModel::sharedModel().getCoinDetail(
      reset, [self, reset](CoinDetailModel& model, const QString& msg, bool ok) {
        if (!self) return;
        if (ok) {
          self->resetHeaderInfo();
          self->reloadTable();
          if (model.currentPage() + 1 < model.totalPage()) self->loadMoreData();
        } else {
          // A failed page keeps the months already shown.
          self->reloadTable();
          FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
        }
        if (reset)
          UITableViewPull::resetPull(self->m_table);
        else if (RefreshControlView* more = self->m_table->infiniteScrollingView())
          more->stopAnimating();
      });
}

void RirCoinDetailViewController::loadMoreData() {
  QPointer<RirCoinDetailViewController> self(this);
  UITableViewPull::addInfinite(m_table, true, [self] {
    if (self && self->m_loadMoreOn) self->getCoinDetailByMonth(false);
  });
  m_loadMoreOn = true;
}

void RirCoinDetailViewController::setLoadMore(bool on) {
  m_loadMoreOn = on;
  if (!on && m_table->infiniteScrollingView()) UITableViewPull::addInfinite(m_table, false);
}

void RirCoinDetailViewController::resetHeaderInfo() {
  const CoinDetailModel& model = CoinDetailModel::shareModel();
  m_header->coinCount()->setText(model.totalPoints());
  m_header->coinCountSmall()->setText(model.totalPoints());
  m_header->titleLabel()->setText(model.nickName());
}

void RirCoinDetailViewController::reloadTable() {
  const bool empty = CoinDetailModel::shareModel().details().isEmpty();
  m_alertText->setHidden(!empty);
  m_table->setHidden(empty);
  m_table->reloadData();
}

int RirCoinDetailViewController::numberOfSections(TableView*) {
  return int(CoinDetailModel::shareModel().details().size());
}

int RirCoinDetailViewController::numberOfRows(TableView*, int section) {
  const auto& months = CoinDetailModel::shareModel().details();
  return section < months.size() ? int(months.at(section).detailItems.size()) : 0;
}

TableViewCell* RirCoinDetailViewController::cellForRow(TableView* table,
                                                       const IndexPath& indexPath) {
  auto* cell = static_cast<RirCoinDetailTableViewCell*>(
      table->dequeueReusableCell(RirCoinDetailTableViewCell::kIdentifier));
  const CoinDetailItem& item =
      CoinDetailModel::shareModel().details().at(indexPath.section).detailItems.at(indexPath.row);
  cell->fill(item.itemIcon(), item.itemFromtype(), item.itemTime(), item.itemPoints());
  return cell;
}

double RirCoinDetailViewController::heightForRow(TableView*, const IndexPath&) {
  return RirCoinDetailTableViewCell::kHeight;
}

double RirCoinDetailViewController::heightForHeaderInSection(TableView*, int) {
  return RirCoinDetailTableViewCell::kHeaderHeight;
}

View* RirCoinDetailViewController::viewForHeaderInSection(TableView* table, int section) {
  const CoinDetailItemMonth& month = CoinDetailModel::shareModel().details().at(section);
  return RirCoinDetailTableViewCell::monthHeader(table->bounds().width(), month.month,
                                                 month.totalPoints);
}

void RirCoinDetailViewController::earnRirBi() {
  if (ViewController* wall = UIViewControllerFLNavBar::getControllerByStoryboardName(
          QStringLiteral("ExchangeCenter"), QStringLiteral("WPIntegralWallNav")))
    presentViewController(wall, true);
  else
    WalletScreens::reportMissing(QStringLiteral("ExchangeCenter"),
                                 QStringLiteral("WPIntegralWallNav"));
}

void RirCoinDetailViewController::exchangePrizes() {
  navCallback();
  WalletScreens::postExchangeCentreJump();
}

void RirCoinDetailViewController::recharge() {
  WalletScreens::push(this, WalletScreens::kRechargeStoryboard, WalletScreens::kRechargeIdentifier);
}

void RirCoinDetailViewController::navCallback() {
  UIViewControllerFLNavBar::backAction(this);
}
