/*
 * Shows other users' offers for one prize in a pop-up table and turns a tap on an offer's buy
 * button into a call to offerPicked. Each cell keeps the AccountItem it last showed and passes it
 * to its block. The pop view is the table's data source: it fills rows from m_listData and sets
 * each cell's block every time a cell is handed out. Offers given through setOffers wait in
 * m_pending until present shows them. showWithListData replaces the list, closes a pop-up that is
 * already visible, then reloads the table between before() and after().
 */
#include "prizes/PrizeOtherUserSellListPopView.h"

#include <QPointer>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kBoxWidth = 300;
constexpr double kBoxHeight = 320;
constexpr double kTitle = 44;
constexpr double kRow = 50;
constexpr double kFooter = 20;
constexpr double kPayWidth = 64;
constexpr double kPayHeight = 30;
}  // namespace st
}  // namespace

const QString PrizeOtherUserSellListTableViewCell::kIdentifier =
    QStringLiteral("PrizeOtherUserSellListTableViewCell");
const QString PrizeOtherUserSellListPopView::kNibName =
    QStringLiteral("PrizeOtherUserSellListPopView");

PrizeOtherUserSellListTableViewCell::PrizeOtherUserSellListTableViewCell()
    : TableViewCell(kIdentifier) {
  const double w = st::kBoxWidth;
  m_user = new Label(QRectF(15, 0, 120, st::kRow));
  m_user->setFont(Fonts::system(14));
  m_user->setTextColor(UIColorHexBinary::darkTextGrayColor());
  contentView()->addSubview(m_user);
  // The price column starts at x 135 and stops 20 short of the pay button's width. With the
  // 300-wide box it is 300 - 135 - 64 - 20 = 81 wide.
  m_price = new Label(QRectF(135, 0, w - 135 - st::kPayWidth - 20, st::kRow));
  m_price->setFont(Fonts::system(14));
  m_price->setTextColor(UIColorHexBinary::defineOrangeColor());
  contentView()->addSubview(m_price);
  // The button sits 15 in from the right edge (x 221) and is centred in the 50-high row: (50 - 30)
  // / 2 = 10 from the top.
  m_pay = new Button(QRectF(w - st::kPayWidth - 15, (st::kRow - st::kPayHeight) / 2, st::kPayWidth,
                            st::kPayHeight));
  m_pay->setTitle(QStringLiteral("购买"));
  m_pay->setFont(Fonts::system(14));
  m_pay->setTitleColor(Qt::white);
  m_pay->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_pay->setCornerRadius(4);
  // The action reads m_sellInfo when tapped, so it hands over the offer from the latest
  // updateData, not the one the cell was built for. It does nothing while no block is set.
  m_pay->addAction([this](Button*) {
    if (block) block(m_sellInfo);
  });
  contentView()->addSubview(m_pay);
}

// The offer is kept so that a reused cell's button hands back the record of the row it now shows.
void PrizeOtherUserSellListTableViewCell::updateData(const AccountItem& offer) {
  m_sellInfo = offer;
  m_user->setText(offer.userphone());
  m_price->setText(QStringLiteral("%1个摇币").arg(offer.dealpoints()));
}

PrizeOtherUserSellListPopView::PrizeOtherUserSellListPopView()
    : PrizePopView(QSizeF(st::kBoxWidth, st::kBoxHeight), 4) {
  // The picture fills the box: its coloured band heads it, the rest is white,
  // so the title is written in the box's dark text.
  m_backImage = new ImageView(box()->bounds());
  // Only the area between the insets stretches to fill the box. The 20-point top and 10-point
  // bottom bands keep their size.
  m_backImage->setImage(
      Image::named("pop_back").resizableImageWithCapInsets(EdgeInsets{20, 150, 10, 150}));
  box()->addSubview(m_backImage);
  Label* title =
      addBoxLabel(QRectF(0, 0, st::kBoxWidth, st::kTitle), QStringLiteral("其他用户出售"), 15);
  title->setFont(Fonts::boldSystem(15));
  // The table starts 4 below the 44-high title and fills the rest of the box: 320 - 44 - 4 = 272
  // high.
  m_table =
      new TableView(QRectF(0, st::kTitle + 4, st::kBoxWidth, st::kBoxHeight - st::kTitle - 4));
  m_table->setBackgroundColor(Qt::transparent);
  m_table->setRowHeight(st::kRow);
  m_table->setDataSource(this);
  m_table->registerCell(PrizeOtherUserSellListTableViewCell::kIdentifier,
                        [] { return new PrizeOtherUserSellListTableViewCell; });
  // The empty 20-high footer adds blank space after the last row.
  m_table->setTableFooterView(new View(QRectF(0, 0, st::kBoxWidth, st::kFooter)));
  box()->addSubview(m_table);
  // Starts hidden. showWithListData checks isHidden to decide whether a shown pop-up must be
  // closed first.
  setHidden(true);
  addGestureRecognizer(
      new TapGestureRecognizer([this](GestureRecognizer*) { doDismissWithAnim(); }));
}

// The host is ignored. It shows m_pending, so setOffers must come first, or an empty list is
// shown.
void PrizeOtherUserSellListPopView::present(View*) {
  showWithListData(m_pending);
}

void PrizeOtherUserSellListPopView::showWithListData(const QList<AccountItem>& offers) {
  m_listData = offers;
  // A visible pop-up is closed at once, so it is shown afresh with the new rows.
  if (!isHidden()) dismissnow();
  before();
  m_table->reloadData();
  after();
}

TableViewCell* PrizeOtherUserSellListPopView::cellForRow(TableView* table,
                                                         const IndexPath& indexPath) {
  // The static_cast relies on the constructor having registered this cell type under kIdentifier.
  auto* cell = static_cast<PrizeOtherUserSellListTableViewCell*>(
      table->dequeueReusableCell(PrizeOtherUserSellListTableViewCell::kIdentifier));
  // QList::value returns a default AccountItem for a row outside the list instead of failing.
  cell->updateData(m_listData.value(indexPath.row));
  // The QPointer makes a cell that outlives the pop view do nothing. offerPicked is copied before
  // dismissnow, so the callback is still there to run after the pop-up closes.
  cell->block = [self = QPointer(this)](const AccountItem& offer) {
    if (!self || !self->offerPicked) return;
    auto picked = self->offerPicked;
    self->dismissnow();
    picked(offer);
  };
  return cell;
}
