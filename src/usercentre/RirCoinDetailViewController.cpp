/*
 * Shows the coin screen. Its data lives in the shared CoinDetailModel, not in the controller.
 * viewDidLoad builds the header, hands it to the base list with an empty-list text, wires the
 * header buttons, fills the header from whatever the model already holds and starts the listing.
 * Each page request goes through getCoinDetailByMonth, which asks UserOperationModel for a page,
 * refreshes the header on success and reports back through finishLoad. The table callbacks read
 * the model's months as sections and each month's items as rows.
 */
#include "usercentre/RirCoinDetailViewController.h"

#include <QPointer>

#include "api/CoinDetailModel.h"
#include "api/UserOperationModel.h"
#include "core/model/FLClient.h"
#include "core/ui/Routes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "usercentre/CoinDetailHeaderView.h"
#include "usercentre/RirCoinDetailTableViewCell.h"
#include "usercentre/UserCentreLog.h"
#include "usercentre/WalletScreens.h"

RirCoinDetailViewController::RirCoinDetailViewController() = default;

void RirCoinDetailViewController::viewDidLoad() {
  m_header = new CoinDetailHeaderView(view()->bounds().width());
  m_header->setAutoresizingMask(View::FlexibleWidth);
  setUpList(m_header, CoinDetailHeaderView::kHeight, QStringLiteral("暂无摇币明细"));
  alertText()->setAutoresizingMask(View::FlexibleWidth);

  // The offer wall only when the server switches it on.
  const auto switches = FLClient::currentClient().clientFunctionState();
  // A missing switches record counts as off, so the earn button is hidden unless the server
  // explicitly enables the wall.
  m_header->earnButton()->setHidden(!(switches && switches->iospointswall()));
  m_header->layoutButtons();

  // The button actions hold a QPointer rather than this, so a tap that arrives after the
  // controller is destroyed does nothing.
  QPointer<RirCoinDetailViewController> self(this);
  m_header->backButton()->addAction([self](Button*) {
    if (self) self->navBack();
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
  // The header is filled from the shared model before the first request returns, so any totals
  // already held show at once.
  resetHeaderInfo();
  startListing();
}

void RirCoinDetailViewController::getCoinDetailByMonth(bool reset) {
  // Each beginLoad here is matched by one finishLoad in the callback, unless the controller is
  // gone by then.
  beginLoad();
  QPointer<RirCoinDetailViewController> self(this);
  UserOperationModel::sharedModel().getCoinDetail(
      reset, [self, reset](CoinDetailModel& model, const QString& msg, ResultStatus status) {
        if (!self) return;
        // The header changes only on success; after a failure the previous totals stay.
        if (status) self->resetHeaderInfo();
        // More pages remain while the next page index is below the total: with currentPage 0 and
        // totalPage 3, 1 < 3 keeps load-more on; at currentPage 2, 3 < 3 turns it off. A failed
        // load also passes false.
        self->finishLoad(reset, status, status && model.currentPage() + 1 < model.totalPage(), msg);
      });
}

void RirCoinDetailViewController::resetHeaderInfo() {
  const CoinDetailModel& model = CoinDetailModel::shareModel();
  m_header->coinCount()->setText(model.totalPoints());
  m_header->coinCountSmall()->setText(model.totalPoints());
  m_header->titleLabel()->setText(model.nickName());
}

int RirCoinDetailViewController::numberOfSections(TableView*) {
  return int(CoinDetailModel::shareModel().details().size());
}

int RirCoinDetailViewController::numberOfRows(TableView*, int section) {
  const auto& months = CoinDetailModel::shareModel().details();
  // A section past the model's months gives zero rows instead of an out-of-range read.
  return section < months.size() ? int(months.at(section).detailItems.size()) : 0;
}

TableViewCell* RirCoinDetailViewController::cellForRow(TableView* table,
                                                       const IndexPath& indexPath) {
  // The cast assumes this identifier always yields a RirCoinDetailTableViewCell.
  auto* cell = static_cast<RirCoinDetailTableViewCell*>(
      table->dequeueReusableCell(RirCoinDetailTableViewCell::kIdentifier));
  const CoinDetailItem& item =
      CoinDetailModel::shareModel().details().at(indexPath.section).detailItems.at(indexPath.row);
  cell->fill(item.itemIcon(), item.itemFromtype(), item.itemTime(), item.itemPoints());
  return cell;
}

View* RirCoinDetailViewController::viewForHeaderInSection(TableView* table, int section) {
  const CoinDetailItemMonth& month = CoinDetailModel::shareModel().details().at(section);
  // A new header view is built each time this is called.
  return RirCoinDetailTableViewCell::monthHeader(table->bounds().width(), month.month,
                                                 month.totalPoints);
}

void RirCoinDetailViewController::earnRirBi() {
  Routes::offerWall.open(*this, {});
}

void RirCoinDetailViewController::recharge() {
  WalletScreens::push(this, WalletScreens::kRechargeStoryboard, WalletScreens::kRechargeIdentifier);
}
