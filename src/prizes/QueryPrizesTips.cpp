/*
 * Builds a hidden, dimmed, full-screen overlay with a centred white box holding a title, a table
 * of prize names grouped by section, and a confirm button; the overlay is also that table's data
 * source. The constructor may start getDatas, whose answer either fills m_showDatas and reveals
 * the overlay through showSections, or removes the overlay. Every table callback reads
 * m_showDatas, so sections, rows and headers come from the last list shown.
 */
#include "prizes/QueryPrizesTips.h"

#include <QPointer>

#include "api/UserPrizeModel.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kBoxSide = 30;
constexpr double kBoxHeight = 360;
constexpr double kTitle = 48;
constexpr double kButton = 40;
constexpr double kPad = 12;
}  // namespace st
const QString kCellId = QStringLiteral("kQueryPrizesTipsIdentify");
}  // namespace

const QString QueryPrizesTips::kNibName = QStringLiteral("QueryPrizesTips");

QueryPrizesTips::QueryPrizesTips(bool fetch) : View(Screen::bounds()) {
  setBackgroundColor(QColor(0, 0, 0, 77));
  // The box keeps 30 points on each side and is centred vertically. On a 375 by 667 screen it is
  // 315 wide at y = (667 - 360) / 2 = 153.5.
  const double bw = Screen::width() - 2 * st::kBoxSide;
  m_box =
      new View(QRectF(st::kBoxSide, (Screen::height() - st::kBoxHeight) / 2, bw, st::kBoxHeight));
  m_box->setBackgroundColor(Qt::white);
  m_box->setCornerRadius(5);
  m_box->setBorderWidth(0.5);
  m_box->setBorderColor(Qt::gray);
  m_box->setClipsToBounds(true);
  addSubview(m_box);
  auto* title = new Label(QRectF(0, 0, bw, st::kTitle));
  title->setFont(Fonts::boldSystem(17));
  title->setTextAlignment(Qt::AlignCenter);
  title->setTextColor(UIColorHexBinary::defineGlobalColor());
  title->setText(QStringLiteral("恭喜你获得新奖品"));
  m_box->addSubview(title);
  // The table fills the space between the 48-point title and the padded button: 360 - 48 - 40 - 24
  // = 248 points high.
  m_table = new TableView(
      QRectF(0, st::kTitle, bw, st::kBoxHeight - st::kTitle - st::kButton - 2 * st::kPad));
  m_table->setDataSource(this);
  m_table->registerCell(kCellId, [] { return new TableViewCell(kCellId); });
  m_box->addSubview(m_table);
  // The button sits 12 points above the box's bottom, at y = 360 - 40 - 12 = 308, and is inset 24
  // points on each side.
  m_sure = new Button(QRectF(st::kPad * 2, st::kBoxHeight - st::kButton - st::kPad,
                             bw - 4 * st::kPad, st::kButton));
  m_sure->setTitle(QStringLiteral("确定"));
  m_sure->setTitleColor(Qt::white);
  m_sure->setFont(Fonts::system(16));
  m_sure->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_sure->setCornerRadius(4);
  m_sure->addAction([this](Button*) { sureButtonTapped(); });
  m_box->addSubview(m_sure);
  // The overlay stays hidden until showSections, so a failed or empty fetch never shows an empty
  // box.
  setHidden(true);
  if (fetch) getDatas();
}

void QueryPrizesTips::getDatas() {
  UserPrizeModel::shareModel().getQueryPrizesTips(
      [self = QPointer(this)](const QList<QueryPrizesTipsModel>& sections, const QString&,
                              bool ok) {
        // The overlay may already be gone when the answer arrives; the QPointer then makes the
        // reply do nothing.
        if (!self) return;
        if (ok && !sections.isEmpty())
          self->showSections(sections);
        else
          self->removeFromSuperview();
      });
}

void QueryPrizesTips::showSections(const QList<QueryPrizesTipsModel>& sections) {
  m_showDatas = sections;
  setHidden(false);
  m_table->reloadData();
}

void QueryPrizesTips::sureButtonTapped() {
  removeFromSuperview();
}

int QueryPrizesTips::numberOfRows(TableView*, int section) {
  // A section outside the list gets no rows instead of an index past its end.
  if (section < 0 || section >= m_showDatas.size()) return 0;
  return int(m_showDatas[section].tipsContent().size());
}

TableViewCell* QueryPrizesTips::cellForRow(TableView* table, const IndexPath& indexPath) {
  TableViewCell* cell = table->dequeueReusableCell(kCellId);
  // value() yields a default-constructed entry for an index out of range, so a stale index path
  // reads a default item instead of going past the list.
  const QList<QueryPrizesTipsItem> rows = m_showDatas.value(indexPath.section).tipsContent();
  cell->textLabel()->setText(rows.value(indexPath.row).prizename());
  cell->textLabel()->setFont(Fonts::system(14));
  return cell;
}

View* QueryPrizesTips::viewForHeaderInSection(TableView* table, int section) {
  // Builds a new label for each header, 44 points high to match heightForHeaderInSection, with the
  // section's head as its text.
  auto* header = new Label(QRectF(0, 0, table->bounds().width(), kHeaderHeight));
  header->setFont(Fonts::system(15));
  header->setTextAlignment(Qt::AlignCenter);
  header->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  header->setText(m_showDatas.value(section).tipHead());
  return header;
}
