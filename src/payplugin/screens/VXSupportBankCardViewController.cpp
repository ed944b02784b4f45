/*
 * Lists the banks the gateway supports. viewDidLoad starts with an empty list and places a
 * non-scrolling scroll view under the 40-point legend band, with a table filling it. It makes this
 * controller the table's data source and asks the task manager for the bank list. onList alerts on
 * a non-zero error code. Otherwise it appends the banks, rebuilds the legend from the card types
 * present and reloads the table, whose rows follow m_datas in the order received. The reply goes
 * through a QPointer, so a list that arrives after the controller is gone is dropped.
 */
#include "payplugin/screens/VXSupportBankCardViewController.h"

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "payplugin/screens/VXColors.h"
#include "payplugin/screens/VXSupportBankCell.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace st {
constexpr double kBarsHeight = 64;
// The legend: entries of 60 x 40 from x = 40, one every 180; one alone at 130.
constexpr double kEntryWidth = 60;
constexpr double kFirstEntryX = 40;
constexpr double kEntryStep = 180;
constexpr double kSingleEntryX = 130;
constexpr double kSquare = 10;
constexpr double kSquareY = 15;
constexpr double kNameX = 13;
constexpr double kNameWidth = 45;
constexpr double kNameFont = 15;
// The band's last row, so the separator sits on its lower edge.
constexpr double kLineY = 39;
// The minimum separator width; a wider screen widens the line to the screen width.
constexpr double kLineWidth = 320;
const QString kTitle = QStringLiteral("收银台-维克付");
// Matched exactly; every other card type counts as credit in the legend.
const QString kDebit = QStringLiteral("DEBIT_CARD");
}  // namespace st

VXSupportBankCardViewController::VXSupportBankCardViewController() = default;
VXSupportBankCardViewController::~VXSupportBankCardViewController() = default;

void VXSupportBankCardViewController::viewDidLoad() {
  VXBaseViewController::viewDidLoad();
  const double width = Screen::width();
  QPointer<VXSupportBankCardViewController> self(this);
  customizeBar(st::kTitle, false);
  view()->setBackgroundColor(VXColors::background());

  // onList appends, so the list must start empty here.
  m_datas.clear();
  const double height = Screen::height() - st::kBarsHeight - kLegendHeight;
  m_scrollView = new ScrollView(QRectF(0, kLegendHeight, width, height));
  // The scroll view itself stays fixed; it only frames the table below the legend.
  m_scrollView->setScrollEnabled(false);
  view()->addSubview(m_scrollView);
  // Taken from bounds, so the table fills the scroll view from its own origin.
  m_table1 = new TableView(m_scrollView->bounds());
  m_table1->setBackgroundColor(VXColors::background());
  m_table1->registerCell(VXSupportBankCell::kIdentifier, [] { return new VXSupportBankCell; });
  m_table1->setDataSource(this);
  m_scrollView->addSubview(m_table1);

  VXTaskManager::defaultManager().createQueryBankListTask(
      [self](const QList<CSModelSupportBankInfo>& banks, const VXTaskError& error) {
        if (self) self->onList(banks, error);
      });
}

void VXSupportBankCardViewController::onList(const QList<CSModelSupportBankInfo>& banks,
                                             const VXTaskError& error) {
  // Any non-zero code shows the gateway's text and leaves the table empty, with no legend drawn.
  if (error.errorCode != 0) {
    engine()->alert(error.errorInfo);
    return;
  }
  m_datas << banks;
  headerTabView();
  m_table1->reloadData();
}

void VXSupportBankCardViewController::headerTabView() {
  // Deleting the previous legend lets this run again without stacking bands; the QPointer is null
  // when there is none, and deleting null does nothing.
  delete m_legend;
  const double width = Screen::width();
  m_legend = new View(QRectF(0, 0, width, kLegendHeight));
  m_legend->setBackgroundColor(VXColors::background());
  bool debit = false;
  bool other = false;
  for (const CSModelSupportBankInfo& bank : m_datas)
    (bank.cardType == st::kDebit ? debit : other) = true;
  struct Entry {
    int tag;
    QString name;
    QColor colour;
  };
  QList<Entry> entries;
  if (debit) entries << Entry{kDebitTag, QStringLiteral("储蓄卡"), VXColors::finishedGreen()};
  // The credit entry also appears when no debit card is listed, so an empty list still shows it
  // alone at x = 130. A debit-only list puts debit at 130; both types give x = 40 and 220.
  if (other || !debit)
    entries << Entry{kCreditTag, QStringLiteral("信用卡"), VXColors::creditBlue()};
  for (int i = 0; i < entries.size(); ++i) {
    const double x =
        entries.size() == 1 ? st::kSingleEntryX : st::kFirstEntryX + i * st::kEntryStep;
    // Labels only: the entries take no touch.
    auto* entry = new View(QRectF(x, 0, st::kEntryWidth, kLegendHeight));
    entry->setTag(entries[i].tag);
    entry->setUserInteractionEnabled(false);
    auto* square = new View(QRectF(0, st::kSquareY, st::kSquare, st::kSquare));
    square->setBackgroundColor(entries[i].colour);
    entry->addSubview(square);
    auto* name = new Label(QRectF(st::kNameX, 0, st::kNameWidth, kLegendHeight));
    name->setFont(Fonts::boldSystem(st::kNameFont));
    name->setTextColor(VXColors::legendText());
    name->setText(entries[i].name);
    entry->addSubview(name);
    m_legend->addSubview(entry);
  }
  // For example, a 375-point screen gives a 375-wide line, while a 300-point screen keeps 320.
  auto* line = new View(QRectF(0, st::kLineY, std::max(st::kLineWidth, width), 1));
  line->setBackgroundColor(VXColors::separator());
  m_legend->addSubview(line);
  // Added to the view rather than the scroll view, so it stays at y = 0 above the list.
  view()->addSubview(m_legend);
}

int VXSupportBankCardViewController::numberOfRows(TableView*, int) {
  // The section is ignored: every bank falls in one section.
  return int(m_datas.size());
}

double VXSupportBankCardViewController::heightForRow(TableView*, const IndexPath&) {
  return VXSupportBankCell::kHeight;
}

TableViewCell* VXSupportBankCardViewController::cellForRow(TableView* table,
                                                           const IndexPath& indexPath) {
  auto* cell =
      static_cast<VXSupportBankCell*>(table->dequeueReusableCell(VXSupportBankCell::kIdentifier));
  // The row is in range because numberOfRows reports m_datas.size().
  cell->setBank(m_datas.at(indexPath.row));
  return cell;
}
