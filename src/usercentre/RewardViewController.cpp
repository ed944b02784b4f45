#include "usercentre/RewardViewController.h"

#include <QPointer>

#include "api/UserOperationModel.h"
#include "api/UserRmbDetailModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "usercentre/AliPaymentSequence.h"
#include "usercentre/RewardViewHeader.h"
#include "usercentre/RirCoinDetailTableViewCell.h"
#include "usercentre/WalletScreens.h"

namespace {
namespace st {
constexpr double kAlertHeight = 60;
constexpr double kAlertTop = 60;
}  // namespace st
}  // namespace

const QString RewardViewController::kCacheKey = QStringLiteral("kRewardViewControllerIdentify");

RewardViewController::RewardViewController() = default;

void RewardViewController::viewDidLoad() {
  setViewShouldUpdateWithGlobalColor(true);
  const QRectF b = view()->bounds();
  m_header = new RewardViewHeader(b.width());
  view()->addSubview(m_header);
  m_table = new TableView(
      QRectF(0, RewardViewHeader::kHeight, b.width(), b.height() - RewardViewHeader::kHeight));
  m_table->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  m_table->setBackgroundColor(Qt::white);
  m_table->setDataSource(this);
  m_table->registerCell(RirCoinDetailTableViewCell::kIdentifier,
                        [] { return new RirCoinDetailTableViewCell; });
  view()->addSubview(m_table);
  m_alertText =
      new Label(QRectF(0, RewardViewHeader::kHeight + st::kAlertTop, b.width(), st::kAlertHeight));
  m_alertText->setTextAlignment(Qt::AlignCenter);
  m_alertText->setTextColor(Qt::white);
  m_alertText->setFont(Fonts::system(15));
  m_alertText->setText(QStringLiteral("暂无奖金明细"));
  m_alertText->setHidden(true);
  view()->addSubview(m_alertText);

  QPointer<RewardViewController> self(this);
  m_header->backButton()->addAction([self](Button*) {
    if (self) self->navBack();
  });
  m_header->rechargeButton()->addAction([self](Button*) {
    if (self) self->rechargeRMB();
  });
  m_header->exchangeButton()->addAction([self](Button*) {
    if (self) self->exchangePrizes();
  });
  m_constraint = new LayoutConstraint(
      0,
      [self](double c) {
        if (self) self->placeForHeader(c);
      },
      this);
  m_header->setScrollView(m_table, m_constraint);

  UITableViewPull::addPullAction(m_table, [self] {
    if (self) self->loadData(true);
  });
  NotificationCenter::defaultCenter().addObserver(this, kFLNotificationForUserInfoUpdate,
                                                  [self](const Notification&) {
                                                    if (self) self->loadData(true);
                                                  });
  UITableViewPull::startPull(m_table);
}

void RewardViewController::placeForHeader(double constant) {
  const QRectF b = view()->bounds();
  const double top = RewardViewHeader::kHeight + constant;
  m_header->setFrame(QRectF(0, 0, b.width(), top));
  m_table->setFrame(QRectF(0, top, b.width(), b.height() - top));
}

void RewardViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
}

void RewardViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
}

void RewardViewController::loadData(bool reset) {
  m_alertText->setHidden(true);
  setLoadMore(false);
  QPointer<RewardViewController> self(this);
  UserOperationModel::sharedModel().getUserRmbDetail(
      reset, kCacheKey,
      [self, reset](const std::shared_ptr<UserRmbDetailModel>& model, const QString& msg, bool ok) {
        if (!self) return;
        self->m_model = model;
        if (ok) {
          self->tableViewReloadData();
          if (model->currpage() + 1 < model->totalpages()) self->loadMoreData();
        } else {
          self->tableViewReloadData();
          FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
        }
        if (reset)
          UITableViewPull::resetPull(self->m_table);
        else if (RefreshControlView* more = self->m_table->infiniteScrollingView())
          more->stopAnimating();
      });
}

void RewardViewController::loadMoreData() {
  QPointer<RewardViewController> self(this);
  UITableViewPull::addInfinite(m_table, true, [self] {
    if (self && self->m_loadMoreOn) self->loadData(false);
  });
  m_loadMoreOn = true;
}

void RewardViewController::setLoadMore(bool on) {
  m_loadMoreOn = on;
  if (!on && m_table->infiniteScrollingView()) UITableViewPull::addInfinite(m_table, false);
}

void RewardViewController::tableViewReloadData() {
  const QString total = m_model ? m_model->totalbonus() : QString();
  m_header->rewardCount()->setText(total);
  m_header->rewardCountSmall()->setText(total);
  const bool empty = numberOfSections(m_table) == 0;
  m_alertText->setHidden(!empty);
  m_table->setHidden(empty);
  m_table->reloadData();
}

int RewardViewController::numberOfSections(TableView*) {
  return m_model ? int(m_model->data().size()) : 0;
}

int RewardViewController::numberOfRows(TableView*, int section) {
  if (!m_model || section >= m_model->data().size()) return 0;
  return int(m_model->data().at(section).pointArr().size());
}

TableViewCell* RewardViewController::cellForRow(TableView* table, const IndexPath& indexPath) {
  auto* cell = static_cast<RirCoinDetailTableViewCell*>(
      table->dequeueReusableCell(RirCoinDetailTableViewCell::kIdentifier));
  const UserRmbDetailModelItem& item =
      m_model->data().at(indexPath.section).pointArr().at(indexPath.row);
  // The row names the booking by the server's text: "fromtype" is a kind code
  // ("1"), so it shows only when there is no "fromname".
  const QString ways = item.fromname().isEmpty() ? item.fromtype() : item.fromname();
  cell->fill(item.itemIcon(), ways, item.createtime(), item.bonus());
  return cell;
}

double RewardViewController::heightForRow(TableView*, const IndexPath&) {
  return RirCoinDetailTableViewCell::kHeight;
}

double RewardViewController::heightForHeaderInSection(TableView*, int) {
  return RirCoinDetailTableViewCell::kHeaderHeight;
}

View* RewardViewController::viewForHeaderInSection(TableView* table, int section) {
  const UserRmbDetailModelMonth& month = m_model->data().at(section);
  return RirCoinDetailTableViewCell::monthHeader(table->bounds().width(), month.month(),
                                                 month.subpoints());
}

void RewardViewController::rechargeRMB() {
  auto* popup = new FLRechargeRMBAlertView;
  popup->setDelegate(this);
  popup->show();
}

void RewardViewController::didRechargeRMB(const QString& amount) {
  QPointer<RewardViewController> self(this);
  AliPaymentSequence::start({QStringLiteral("0"), amount, QStringLiteral("奖金充值"),
                             QStringLiteral("奖金充值"), QStringLiteral("0")},
                            this, [self] {
                              if (!self) return;
                              WalletScreens::postUserInfoChanged();
                              FLAlertView::showAlertTitle(QString(), QStringLiteral("充值成功"),
                                                          {QStringLiteral("确定")});
                            });
}

void RewardViewController::AliPayPluginResult(const QVariantMap&, const QString& msg,
                                              AliPayOutcome outcome) {
  // A payment still being processed may yet arrive: refresh the figures too.
  if (outcome != AliPayOutcome::Failed) WalletScreens::postUserInfoChanged();
  FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
}

void RewardViewController::exchangePrizes() {
  navBack();
  WalletScreens::postExchangeCentreJump();
}

void RewardViewController::navBack() {
  UIViewControllerFLNavBar::backAction(this);
}
