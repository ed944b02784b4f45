// The prize detail's rows: name and merchant, the prize's details, then the
// use rules, the two phone rows and the ways of exchange.
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeFetchTimeTableViewCell.h"
#include "prizes/PrizeFetchTypeTableViewCell.h"
#include "prizes/PrizeLableTableViewCell.h"
#include "prizes/PrizeMerchantTableViewCell.h"
#include "prizes/PrizeNameTableViewCell.h"
#include "prizes/PrizePhoneTableViewCell.h"

namespace {
namespace st {
constexpr double kHeaderHeight = 40;
constexpr double kHeaderLabelLeft = 20;
constexpr double kHeaderLabelWidth = 200;
constexpr double kHeaderLabelHeight = 20;
constexpr double kHeaderFont = 16;
}  // namespace st
}  // namespace

// Section 0 holds name and merchant, section 1 the details row, and every later section four rows:
// rules, merchant phone, service phone and the ways of exchange.
int PrizeDetailsViewController::numberOfRows(TableView*, int section) {
  switch (section) {
    case 0:
      return 2;
    case 1:
      return 1;
    default:
      return 4;
  }
}

double PrizeDetailsViewController::heightForRow(TableView*, const IndexPath& ip) {
  // Before the detail arrives, a default item is used, so rows size and fill from empty values.
  const PrizeDetailItem item = m_prizeInfo.value_or(PrizeDetailItem());
  // Sources 0 and 1 show the name as a plain label. Others use the name cell fed the whole item.
  // cellForRow must pick the same cell so heights match content.
  if (ip.section == 0 && ip.row == 0)
    return (m_fromType == 0 || m_fromType == 1)
               ? PrizeLableTableViewCell::cellHightByText(item.name())
               : PrizeNameTableViewCell::cellHightByText(item.name());
  if (ip.section == 0) return PrizeMerchantTableViewCell::cellHightByData(item);
  if (ip.section == 1) return PrizeFetchTimeTableViewCell::cellHightByData(item);
  // Row 3 and any higher row fall to the ways of exchange.
  switch (ip.row) {
    case 0:
      return PrizeLableTableViewCell::cellHightByText(item.rule());
    case 1:
    case 2:
      return PrizePhoneTableViewCell::kHeight;
    default:
      return PrizeFetchTypeTableViewCell::cellHightByData(item);
  }
}

TableViewCell* PrizeDetailsViewController::cellForRow(TableView* table, const IndexPath& ip) {
  const PrizeDetailItem item = m_prizeInfo.value_or(PrizeDetailItem());
  if (ip.section == 0 && ip.row == 0) {
    if (m_fromType == 0 || m_fromType == 1) {
      // The static_cast relies on viewDidLoad registering this identifier with a factory of this
      // class.
      auto* cell = static_cast<PrizeLableTableViewCell*>(
          table->dequeueReusableCell("PrizeLableTableViewCell"));
      cell->updateContentString(item.name());
      return cell;
    }
    auto* cell =
        static_cast<PrizeNameTableViewCell*>(table->dequeueReusableCell("PrizeNameTableViewCell"));
    cell->updateData(item);
    return cell;
  }
  if (ip.section == 0) {
    auto* cell = static_cast<PrizeMerchantTableViewCell*>(
        table->dequeueReusableCell("PrizeMerchantTableViewCell"));
    // The exchange or sale state of a held, exchanged or traded prize.
    cell->stateView()->setHidden(m_statusType < 4 || m_statusType > 6);
    cell->updateData(item);
    return cell;
  }
  if (ip.section == 1) {
    auto* cell = static_cast<PrizeFetchTimeTableViewCell*>(
        table->dequeueReusableCell("PrizeFetchTimeTableViewCell"));
    cell->updateData(item);
    return cell;
  }
  if (ip.row == 0) {
    auto* cell = static_cast<PrizeLableTableViewCell*>(
        table->dequeueReusableCell("PrizeLableTableViewCell"));
    cell->updateContentString(item.rule());
    return cell;
  }
  if (ip.row == 1 || ip.row == 2) {
    auto* cell = static_cast<PrizePhoneTableViewCell*>(
        table->dequeueReusableCell("PrizePhoneTableViewCell"));
    // Row 1 shows the detail's msisdn, which detailArrived sets to the dashed service number for
    // source 0. Row 2 shows the undashed service number.
    if (ip.row == 1)
      cell->setPhoneNumber(item.msisdn(), QStringLiteral("商家电话"));
    else
      cell->setPhoneNumber(servicePhone(), QStringLiteral("客服电话"));
    return cell;
  }
  auto* cell = static_cast<PrizeFetchTypeTableViewCell*>(
      table->dequeueReusableCell("PrizeFetchTypeTableViewCell"));
  cell->updateData(item);
  return cell;
}

double PrizeDetailsViewController::heightForHeaderInSection(TableView*, int section) {
  // Section 0 has no header. Every other section has a 40-tall header.
  return section == 0 ? 0 : st::kHeaderHeight;
}

View* PrizeDetailsViewController::viewForHeaderInSection(TableView* table, int section) {
  if (section == 0) return nullptr;
  auto* header = new View(QRectF(0, 0, table->bounds().width(), st::kHeaderHeight));
  header->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  auto* label =
      new Label(QRectF(st::kHeaderLabelLeft, (st::kHeaderHeight - st::kHeaderLabelHeight) / 2,
                       st::kHeaderLabelWidth, st::kHeaderLabelHeight));
  label->setBackgroundColor(Qt::transparent);
  label->setFont(Fonts::system(st::kHeaderFont));
  // Section 1 gets the details title, and every later section gets the rules title.
  label->setText(section == 1 ? QStringLiteral("奖品详情") : QStringLiteral("使用规则"));
  header->addSubview(label);
  return header;
}
