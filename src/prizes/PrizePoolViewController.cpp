/*
 * Shows the user's prize pool in four tabs over one table that lists the selected tab's rows from
 * m_cacheData. Choosing a tab clears the list and starts a pull, which calls
 * reloadDataWithIdentify. Each reply returns through fetched, tagged with its tab and whether it
 * was a first page, and is dropped if that tab is no longer selected. planFor sets each row's cell
 * kind, height, delegate and detail-screen inputs; cellForRow and didSelectRow both use it, so
 * they agree. Unpaid orders keep a local deadline per pay id. Rows hand payment, gifting and
 * deletion back through this screen's delegate methods.
 */
#include "prizes/PrizePoolViewController.h"

#include "api/UserPrizeModel.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/Routes.h"
#include "core/ui/ToolBars.h"
#include "core/ui/UIColorHexBinary.h"
#include "core/ui/ViewHelpers.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "prizes/PoolScreens.h"
#include "prizes/PrizeLog.h"
#include "prizes/PrizeScreenInputs.h"
#include "prizes/PrizeScreens.h"
#include "prizes/QueryPrizesTips.h"

namespace {
namespace st {
// Toolbar height; the table starts directly below the toolbar.
constexpr double kToolBar = 44;
// Unpaid rows are 261 points tall and all others 230; planFor and heightForRow apply the same
// rule.
constexpr double kUnpaidHeight = 261;
constexpr double kRowHeight = 230;
constexpr double kEmptyTextHeight = 24;
}  // namespace st
// Tab identifiers in toolbar order: tabIdentifiers()[i] matches the toolbar title at index i.
const QString kUnExchange = QStringLiteral("kUnExchange");
const QString kExchanged = QStringLiteral("kExchanged");
const QString kExpired = QStringLiteral("kExpired");
const QString kMyTrade = QStringLiteral("kMyTrade");

// A row is an unpaid order exactly when it carries a pay id. This decides its height, its cell in
// the unredeemed tab, and whether a deadline is tracked.
bool isUnpaid(const UserPrizeOtherItem& item) {
  return !item.payid().isEmpty();
}
}  // namespace

const QString PrizePoolViewController::kStoryboard = QStringLiteral("PrizePool");
const QString PrizePoolViewController::kIdentifier = QStringLiteral("PrizePoolNav");
const QString PrizePoolViewController::kRefreshingText = QStringLiteral("正在为你刷新!");
const QString PrizePoolViewController::kDeleteQuestion = QStringLiteral("是否删除该奖品");

const QStringList& PrizePoolViewController::tabIdentifiers() {
  static const QStringList ids{kUnExchange, kExchanged, kExpired, kMyTrade};
  return ids;
}

PrizePoolViewController::RowPlan PrizePoolViewController::planFor(const QString& tab,
                                                                  const UserPrizeOtherItem& item) {
  RowPlan plan;
  plan.height = isUnpaid(item) ? st::kUnpaidHeight : st::kRowHeight;
  // Both ids default to the exchange id; the unpaid branch clears them and opens the detail by pay
  // id instead.
  plan.prizeID = plan.exchangeID = item.exchangeid();
  if (tab == kUnExchange && isUnpaid(item)) {
    // For an unpaid order in the unredeemed tab, a non-empty goodsname opens the detail with from
    // type 5 and status 3; otherwise from type 4 and status 2.
    const bool goods = !item.goodsname().isEmpty();
    plan.cell = RowPlan::Cell::NeedPay;
    plan.delegated = true;
    plan.fromType = goods ? 5 : 4;
    plan.statusType = goods ? 3 : 2;
    plan.prizeID = plan.exchangeID = QString();
    plan.payID = item.payid();
  } else if (tab == kUnExchange) {
    // Plain unredeemed rows use prize type 0, with this screen as delegate so gifting reaches it.
    plan.prizeType = 0;
    plan.delegated = true;
  } else if (tab == kExchanged) {
    // Redeemed rows use prize type 1 and status 5 and have no delegate.
    plan.prizeType = 1;
    plan.statusType = 5;
  } else if (tab == kExpired) {
    // Expired rows use the out-time cell, delegated so deletion reaches deletenow.
    plan.cell = RowPlan::Cell::OutTime;
    plan.delegated = true;
  } else {
    // Any other tab value, including the trade tab, gets prize type 2 and status 6.
    plan.prizeType = 2;
    plan.statusType = 6;
  }
  return plan;
}

PrizePoolViewController::PrizePoolViewController() = default;

PrizePoolViewController::~PrizePoolViewController() {
  // The table's observer goes with the table.
  NotificationCenter::defaultCenter().removeObserver(this);
}

QList<UserPrizeOtherItem> PrizePoolViewController::rows() const {
  // Returns an empty list until a load has answered.
  return m_cacheData ? m_cacheData->items<UserPrizeOtherItem>() : QList<UserPrizeOtherItem>();
}

void PrizePoolViewController::viewDidLoad() {
  setTitle(QStringLiteral("我的奖池"));
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  const QColor theme = UIColorHexBinary::defineGlobalColor();
  view()->setBackgroundColor(theme);
  const QRectF b = view()->bounds();
  // The table fills the view below the toolbar and resizes with it.
  m_table = new TableView(QRectF(0, st::kToolBar, b.width(), b.height() - st::kToolBar));
  m_table->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  m_table->setBackgroundColor(theme);
  view()->addSubview(m_table);
  m_alertImage = new ImageView(Image::named("no_prize_White"));
  m_alertImage->setCenter(QPointF(b.width() / 2, b.height() / 2));
  // The empty-state image and text take no touches, so pulls still reach the table beneath. They
  // stay hidden until numberOfRows finds no rows.
  m_alertImage->setUserInteractionEnabled(false);
  view()->addSubview(m_alertImage);
  m_alertText =
      new Label(QRectF(0, m_alertImage->frame().bottom() + 10, b.width(), st::kEmptyTextHeight));
  m_alertText->setFont(Fonts::system(15));
  m_alertText->setTextColor(Qt::white);
  m_alertText->setTextAlignment(Qt::AlignCenter);
  m_alertText->setText(QStringLiteral("暂时没有奖品哦"));
  m_alertText->setUserInteractionEnabled(false);
  view()->addSubview(m_alertText);
  m_alertImage->setHidden(true);
  m_alertText->setHidden(true);

  m_table->setDataSource(this);
  m_table->registerCell(PrizeNeedPayTableViewCell::kIdentifier,
                        [] { return new PrizeNeedPayTableViewCell; });
  m_table->registerCell(PrizeNotConvertedTableViewCell::kIdentifier,
                        [] { return new PrizeNotConvertedTableViewCell; });
  m_table->registerCell(PrizeOutTimeCell::kIdentifier, [] { return new PrizeOutTimeCell; });
  // No data until a load answers, so the first layout shows an empty list.
  m_cacheData.reset();
  initToolBar();
  setNavigationBarShouldUpdateWithGlobalColor(true);

  FLClient& client = FLClient::currentClient();
  // The award tip shows once: the flag is cleared before the tip is presented.
  if (client.showAwardAlert()) {
    client.setShowAwardAlert(false);
    UIWindowFrontWindow::AddViewToFront(new QueryPrizesTips);
  }

  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(m_table, kFLNotificationForUserPoolUpdate,
                     [table = QPointer(m_table)](const Notification&) {
                       // A pool update starts a pull, which reloads the selected tab from its
                       // first page; the guarded pointer skips it if the table is gone.
                       if (table) UITableViewPull::startPull(table);
                     });
  center.addObserver(this, kFLNotificationForUserPrizePoolCountChanged,
                     [this](const Notification&) { userPrizePoolCountChanged(); });
}

void PrizePoolViewController::initToolBar() {
  const double w = view()->bounds().width();
  m_toolBar = new FLToolBarView(QRectF(0, 0, w, st::kToolBar));
  m_toolBar->setBackgroundColor(Qt::white);
  m_toolBar->initViewFrame(QSizeF(w, st::kToolBar));
  const QStringList titles{QStringLiteral("未兑换"), QStringLiteral("已兑换"),
                           QStringLiteral("已过期"), QStringLiteral("我的交易")};
  // Each tab button gets its title and matching identifier; showAction reads the identifier back
  // into m_selected.
  for (int i = 0; i < titles.size(); ++i)
    m_toolBar->addButtonWithTitle(titles[i], tabIdentifiers()[i]);
  m_toolBar->showAnimeWithColor(Qt::red);
  m_toolBar->commitWithTarget([this](Button* tab) { showAction(tab); });
  view()->addSubview(m_toolBar);
  // A pull reloads from the first page; the guarded pointer makes a pull after the screen is gone
  // do nothing.
  UITableViewPull::addPullAction(m_table, [self = QPointer(this)] {
    if (self) self->reloadDataWithIdentify(true);
  });
  m_toolBar->switchToWithIdentify(kUnExchange);
  FLClient& client = FLClient::currentClient();
  // Pending tip counts become hint dots (index 0, and kUserPoolDotIndex) and are reset to zero, so
  // each dot shows once per count.
  if (client.prizePoolTipCount() > 0) {
    m_toolBar->setShowHintDotWithIndex(0);
    client.setPrizePoolTipCount(0);
  }
  if (client.prizeUserPoolTipCount() > 0) {
    m_toolBar->setShowHintDotWithIndex(kUserPoolDotIndex);
    client.setPrizeUserPoolTipCount(0);
  }
}

void PrizePoolViewController::selectTab(int index) {
  if (m_toolBar) m_toolBar->switchToWithIndex(index);
}

void PrizePoolViewController::showAction(Button* tab) {
  m_toolBar->showAnimeTo(tab);
  // m_selected is set first, so replies for the previous tab are dropped in fetched. Load-more is
  // turned off, and the old rows are cleared so they never show under the new tab before the
  // first-page pull.
  m_selected = UIButtonIdentify::identify(tab).toString();
  UITableViewPull::addInfinite(m_table, false);
  m_cacheData.reset();
  m_table->reloadData();
  UITableViewPull::startPull(m_table);
  // The chosen tab's hint dot is hidden, found by the button's tag.
  m_toolBar->setHideHintDotWithIndex(tab->tag());
}

void PrizePoolViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Each appearance reloads the selected tab from its first page.
  reloadDataWithIdentify(true);
}

void PrizePoolViewController::reloadDataWithIdentify(bool reset) {
  if (!m_table) return;
  // The empty state is hidden while loading; numberOfRows shows it again if the answer is empty.
  m_alertImage->setHidden(true);
  m_alertText->setHidden(true);
  // The tab is captured by value, so the reply can be compared with m_selected when it arrives.
  const QString tab = m_selected;
  auto done = [self = QPointer(this), tab, reset](
                  const std::shared_ptr<UserPrizeItemModelBase>& list, const QString& msg,
                  ResultStatus status) {
    if (self) self->fetched(tab, reset, list, msg, status);
  };
  UserPrizeModel& model = UserPrizeModel::shareModel();
  // Each tab has its own request. A selected value that matches no tab sends nothing.
  if (tab == kUnExchange)
    model.queryUnExchangePrize(reset, tab, done);
  else if (tab == kExchanged)
    model.getOthersPrizePoolWithType(QStringLiteral("2"), reset, tab, done);
  else if (tab == kExpired)
    model.OutTime(reset, tab, done);
  else if (tab == kMyTrade)
    model.getTradeList(reset, tab, done);
}

void PrizePoolViewController::fetched(const QString& tab, bool reset,
                                      const std::shared_ptr<UserPrizeItemModelBase>& list,
                                      const QString& msg, ResultStatus status) {
  // A reply of a tab the user has left, or one a newer load replaced, is not
  // this list's answer any more; the newer load stops the controls itself.
  if (tab != m_selected) return;
  if (status.is(ResultStatus::Superseded)) return;
  // Whether this was a first-page load is the request's own: the container's
  // flag is spent once the reply has been filled in. After a first page the
  // pull's reset brings the list back to its top, wherever it was scrolled.
  const bool ok = status;
  // A load was already running: only the load-more control is stopped, and the rows stay as they
  // are.
  if (status.is(ResultStatus::AlreadyLoading)) {
    UITableViewPull::resetInfinite(m_table);
    return;
  }
  if (ok) {
    // A first page rebuilds the deadline table; later pages only add to it. A pay id keeps the
    // deadline from when it was first seen: passtimesec "600" at now 1000 gives 1600. Unreadable
    // text counts as 0, so the deadline is now.
    if (reset) m_deadlines.clear();
    const double now = MainQueue::main().now();
    m_cacheData = list;
    for (const UserPrizeOtherItem& item : rows()) {
      if (!isUnpaid(item) || m_deadlines.contains(item.payid())) continue;
      m_deadlines.insert(item.payid(), now + item.passtimesec().toLongLong());
    }
    m_table->reloadData();
  } else if (FLAlertView::alertsOnScreen().isEmpty()) {
    FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
  } else {
    // The list reloads behind what the user is reading (a payment's outcome,
    // a refusal): that alert stays, and the rows shown before with it.
    qCInfo(lcPrizes) << "pool reload failed under an alert:" << msg;
  }
  // Load-more is armed only while another page remains: currentPage 1 with totalPage 3 gives 1 + 1
  // < 3 and arms it; currentPage 2 does not arm it here.
  if (list && list->currentPage() + 1 < list->totalPage())
    UITableViewPull::addInfinite(m_table, true, [self = QPointer(this)] {
      if (self) self->loadMoreData();
    });
  // Stops whichever control started this load: the pull for a first page, load-more otherwise.
  if (reset)
    UITableViewPull::resetPull(m_table);
  else
    UITableViewPull::resetInfinite(m_table);
}

void PrizePoolViewController::loadMoreData() {
  reloadDataWithIdentify(false);
}

// nullopt for a row whose pay id has no recorded deadline.
std::optional<double> PrizePoolViewController::deadlineOf(const UserPrizeOtherItem& item) const {
  const auto it = m_deadlines.constFind(item.payid());
  if (it == m_deadlines.constEnd()) return std::nullopt;
  return *it;
}

int PrizePoolViewController::numberOfRows(TableView*, int) {
  // Also toggles the empty state, which shows only when the list has no entries, including before
  // any load.
  const int count = m_cacheData ? int(m_cacheData->datasList().size()) : 0;
  if (m_alertImage) {
    m_alertImage->setHidden(count > 0);
    m_alertText->setHidden(count > 0);
  }
  return count;
}

TableViewCell* PrizePoolViewController::cellForRow(TableView* table, const IndexPath& indexPath) {
  // value() gives a default item for a row outside the list instead of failing.
  const UserPrizeOtherItem item = rows().value(indexPath.row);
  const RowPlan plan = planFor(m_selected, item);
  switch (plan.cell) {
    case RowPlan::Cell::NeedPay: {
      auto* cell = static_cast<PrizeNeedPayTableViewCell*>(
          table->dequeueReusableCell(PrizeNeedPayTableViewCell::kIdentifier));
      cell->delegate = this;
      cell->updatePrizeData(item, deadlineOf(item));
      return cell;
    }
    case RowPlan::Cell::OutTime: {
      auto* cell =
          static_cast<PrizeOutTimeCell*>(table->dequeueReusableCell(PrizeOutTimeCell::kIdentifier));
      cell->delegate = this;
      cell->updatePrizeData(item);
      return cell;
    }
    case RowPlan::Cell::NotConverted:
      break;
  }
  auto* cell = static_cast<PrizeNotConvertedTableViewCell*>(
      table->dequeueReusableCell(PrizeNotConvertedTableViewCell::kIdentifier));
  cell->setPrizeType(plan.prizeType);
  // Plain cells get this screen as delegate only where planFor allows it; redeemed and trade rows
  // get none.
  cell->delegate = plan.delegated ? this : nullptr;
  cell->updatePrizeData(item);
  return cell;
}

double PrizePoolViewController::heightForRow(TableView*, const IndexPath& indexPath) {
  // Must match planFor's heights, or rows would be drawn at the wrong size.
  return isUnpaid(rows().value(indexPath.row)) ? st::kUnpaidHeight : st::kRowHeight;
}

void PrizePoolViewController::didSelectRow(TableView*, const IndexPath& indexPath) {
  const QList<UserPrizeOtherItem> items = rows();
  // A tap on a row the current list no longer holds, such as during a reload, shows the refreshing
  // message instead of opening a detail.
  if (items.isEmpty() || indexPath.row < 0 || indexPath.row >= items.size()) {
    FLAlertView::showAlertTitle(QString(), kRefreshingText, {QStringLiteral("确定")});
    return;
  }
  const RowPlan plan = planFor(m_selected, items.at(indexPath.row));
  // Detail inputs come from planFor for the same tab, so unpaid orders open by pay id and other
  // rows by exchange id.
  PoolScreens::pushPrizeDetail(this, PoolScreens::DetailInputs{.fromType = plan.fromType,
                                                               .statusType = plan.statusType,
                                                               .prizeID = plan.prizeID,
                                                               .exchangeID = plan.exchangeID,
                                                               .payID = plan.payID,
                                                               .needChickPrizeOwn = false});
}

void PrizePoolViewController::payForPrizeRightNow(PrizeNeedPayTableViewCell* cell) {
  const auto path = m_table->indexPathForCell(cell);
  const QList<UserPrizeOtherItem> items = rows();
  // A cell no longer in the table, or beyond the current rows, is ignored.
  if (!path || path->row >= items.size()) return;
  const QString payid = items.at(path->row).payid();
  ProgressHUD::show();
  UserPrizeModel::shareModel().prizeNotPayDetailWithPayid(
      payid, [self = QPointer(this), payid](const PrizeDetailItem& info, const QString& msg,
                                            ResultStatus status) {
        // The HUD goes first in the reply, whether or not the screen still exists.
        ProgressHUD::dismiss();
        if (!self) return;
        if (!status) {
          FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("确定")});
          // The order may have changed on the server (released past its
          // deadline, paid elsewhere): the list shows it as it is now.
          UITableViewPull::startPull(self->m_table);
          return;
        }
        // Orders with a goodsname open the ticket pay screen; the others open the money pay
        // screen. Both come from the "Pay" storyboard.
        const QString id = info.goodsname().isEmpty()
                               ? QStringLiteral("PrizeUseRMBPayViewController")
                               : QStringLiteral("PrizeUsedTicketPayTableViewController");
        ViewController* screen = PrizeScreens::instantiateOrReport(QStringLiteral("Pay"), id);
        if (!screen) return;
        // A screen that takes PrizeScreenInputs gets the detail and the pay id before it is
        // pushed; any other screen is pushed as it is.
        if (auto* in = dynamic_cast<PrizeScreenInputs*>(screen)) {
          in->setPrizeInfo(info);
          in->setPayID(payid);
        }
        self->navigationController()->pushViewController(screen, true);
      });
}

void PrizePoolViewController::didGivingWithPrizeNotConvertedTableViewCell(
    const UserPrizeOtherItem* item) {
  if (!item) return;
  // Gifting opens the give-to-friend route with the row's exchange id and name.
  Routes::giveToFriend.open(*this, {.exchangeID = item->exchangeid(), .prizeName = item->name()});
}

void PrizePoolViewController::deletenow(PrizeOutTimeCell* cell) {
  const auto path = m_table->indexPathForCell(cell);
  const QList<UserPrizeOtherItem> items = rows();
  if (!path || path->row >= items.size()) return;
  m_exchangeID = items.at(path->row).exchangeid();
  // The exchange id is copied into the alert callback, which deletes only on the second button
  // ("确定").
  const QString exchangeid = m_exchangeID;
  FLAlertView::showAlertTitle(QStringLiteral("提示"), kDeleteQuestion,
                              {QStringLiteral("取消"), QStringLiteral("确定")},
                              [self = QPointer(this), exchangeid](int index) {
                                if (self && index == 1) self->deletePrize(exchangeid);
                              });
}

void PrizePoolViewController::deletePrize(const QString& exchangeid) {
  ProgressHUD::show();
  UserPrizeModel::shareModel().deletePrizeWithExchangeid(
      exchangeid, [self = QPointer(this), exchangeid](const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (!self) return;
        if (!status) {
          qCInfo(lcPrizes) << "删除失败";
          FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("确定")});
          return;
        }
        qCInfo(lcPrizes) << "删除成功";
        // On success the row is removed locally rather than reloaded. Only the first row with that
        // exchange id goes, and nothing is removed if the list no longer holds it.
        if (!self->m_cacheData) return;
        const QList<UserPrizeOtherItem> items = self->rows();
        for (int i = 0; i < items.size(); ++i) {
          if (items[i].exchangeid() != exchangeid) continue;
          self->m_cacheData->removeAt(i);
          break;
        }
        self->m_table->reloadData();
      });
}

void PrizePoolViewController::userPrizePoolCountChanged() {
  FLClient& client = FLClient::currentClient();
  // Only a positive pending count shows the dot, and the count is reset so the dot shows once per
  // count.
  if (client.prizeUserPoolTipCount() <= 0) return;
  m_toolBar->setShowHintDotWithIndex(kUserPoolDotIndex);
  client.setPrizeUserPoolTipCount(0);
}
