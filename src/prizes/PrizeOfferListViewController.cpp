/*
 * Runs a paged prize list. A PrizeListPager asks the subclass's fetchPage for pages and reports
 * each result to pageArrived, which refreshes the table, the pull and load-more controls, and the
 * alerts. Rows come straight from the pager's items, and numberOfRows shows the empty picture
 * exactly when there are none. Pull-to-refresh calls updatePrizesList; load-more is armed only
 * while the pager has more pages and calls addMorePrizesList. Subclasses choose through the
 * virtual hooks where pages come from, what a row opens and a few looks.
 */
#include "prizes/PrizeOfferListViewController.h"

#include <QPointer>

#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "prizes/PoolScreens.h"
#include "prizes/PrizeTableViewCell.h"

const QString PrizeOfferListViewController::kAllLoadedText = QStringLiteral("已加载完所有奖品");

namespace {
// One-button alert under the title "提示".
void alertMessage(const QString& msg) {
  FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("确定")});
}
}  // namespace

PrizeOfferListViewController::PrizeOfferListViewController() {
  m_pager = new PrizeListPager(
      [this](const QString& page, ExchangeCenterModel::PrizePageBlock block) {
        fetchPage(page, std::move(block));
      },
      [this](const PrizeListPager::Result& r) { pageArrived(r); }, this);
}

void PrizeOfferListViewController::viewDidLoad() {
  const QColor theme = UIColorHexBinary::defineGlobalColor();
  view()->setBackgroundColor(theme);
  QRectF frame = view()->bounds();
  frame.setTop(tableTop());
  m_table = new TableView(frame);
  m_table->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  m_table->setBackgroundColor(theme);
  m_table->setRowHeight(PrizeTableViewCell::kHeight);
  m_table->setDataSource(this);
  m_table->registerCell(PrizeTableViewCell::kIdentifier,
                        [] { return PrizeTableViewCell::creatCellFromNib(); });
  view()->addSubview(m_table);
  const Image empty = Image::named("no_prize_White");
  m_alertImage = new ImageView(empty);
  // Centred with all margins flexible, so it stays centred when the view resizes; it takes no
  // taps.
  m_alertImage->setCenter(view()->bounds().center());
  m_alertImage->setAutoresizingMask(View::FlexibleLeftMargin | View::FlexibleRightMargin |
                                    View::FlexibleTopMargin | View::FlexibleBottomMargin);
  m_alertImage->setUserInteractionEnabled(false);
  m_alertImage->setHidden(true);
  view()->addSubview(m_alertImage);
  // The pull action holds only a QPointer, so a pull after the controller is gone does nothing.
  UITableViewPull::addPullAction(m_table, [self = QPointer(this)] {
    if (self) self->updatePrizesList();
  });
}

void PrizeOfferListViewController::updatePrizesList() {
  // Does nothing before viewDidLoad has made the table.
  if (!m_table) return;
  // Load-more is switched off first so it cannot fire while the first page loads; pageArrived arms
  // it again.
  UITableViewPull::addInfinite(m_table, false);
  if (!mayLoad()) {
    // When loading is not allowed, the pager is emptied and the table reloads with no rows, which
    // shows the empty picture.
    m_pager->reset();
    UITableViewPull::resetPull(m_table);
    m_table->reloadData();
    return;
  }
  m_pager->reload();
}

void PrizeOfferListViewController::addMorePrizesList() {
  m_pager->loadMore();
}

void PrizeOfferListViewController::pageArrived(const PrizeListPager::Result& r) {
  if (!m_table) return;
  // r.reset marks a first page, which answers a pull.
  if (r.reset) UITableViewPull::resetPull(m_table);
  if (!r.ok) {
    // A failed later page only stops the load-more control; the rows already shown stay.
    if (!r.reset) UITableViewPull::resetInfinite(m_table);
    // The picture is shown over the rows; the next reload hides it again if there are rows.
    if (showsEmptyOnFailure()) m_alertImage->setHidden(false);
    alertMessage(r.msg);
    return;
  }
  m_table->reloadData();
  if (r.reset) firstPageArrived();
  if (m_pager->hasMore()) {
    UITableViewPull::addInfinite(m_table, true, [self = QPointer(this)] {
      if (self) self->addMorePrizesList();
    });
  } else if (!r.reset) {
    UITableViewPull::addInfinite(m_table, false);
    alertMessage(kAllLoadedText);
  }
}

int PrizeOfferListViewController::numberOfRows(TableView*, int) {
  const int count = int(m_pager->items().size());
  if (m_alertImage) m_alertImage->setHidden(count > 0);
  return count;
}

TableViewCell* PrizeOfferListViewController::cellForRow(TableView* table,
                                                        const IndexPath& indexPath) {
  auto* cell =
      static_cast<PrizeTableViewCell*>(table->dequeueReusableCell(PrizeTableViewCell::kIdentifier));
  if (isOfficialList()) cell->setIsOfficial(true);
  cell->updatePrizeData(m_pager->items().value(indexPath.row));
  return cell;
}

double PrizeOfferListViewController::heightForRow(TableView*, const IndexPath&) {
  return PrizeTableViewCell::kHeight;
}

void PrizeOfferListViewController::didSelectRow(TableView*, const IndexPath& indexPath) {
  // Out-of-range rows are ignored.
  if (indexPath.row < 0 || indexPath.row >= m_pager->items().size()) return;
  openPrize(m_pager->items().at(indexPath.row));
}

void PrizeOfferListViewController::pushDetail(int fromType, int statusType, const QString& prizeID,
                                              const QString& exchangeID) {
  // Every detail opened from these lists has no pay ID and asks for the ownership check.
  PoolScreens::pushPrizeDetail(this, PoolScreens::DetailInputs{.fromType = fromType,
                                                               .statusType = statusType,
                                                               .prizeID = prizeID,
                                                               .exchangeID = exchangeID,
                                                               .payID = std::nullopt,
                                                               .needChickPrizeOwn = true});
}
