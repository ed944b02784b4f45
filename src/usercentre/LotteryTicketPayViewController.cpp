/*
 * Second lottery step: m_options draws each random bet, m_lotteryList holds the bets the table
 * shows, and m_needPoints holds the price for all of them. This controller is the table's data
 * source and each cell's delegate, so a cell's redraw button comes back through resetLottery.
 * "Refresh all" redraws the whole list. The pay button hands the bet texts and the price to
 * WalletForm::spendCoins.
 */
#include "usercentre/LotteryTicketPayViewController.h"

#include <QPointer>

#include "api/ExchangeCenterModel.h"
#include "api/WalletValues.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "payments/LostAnswerCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "usercentre/WalletForm.h"

namespace {
namespace st {
constexpr double kSide = 8;
constexpr double kTop = 10;
constexpr double kContentHeight = 509;
constexpr double kCorner = 5;
constexpr double kCountY = 4;
constexpr double kTableY = 48;
constexpr double kRefreshHeight = 34;
constexpr double kRefreshWidth = 120;
constexpr double kNextHeight = 44;
}  // namespace st
}  // namespace

LotteryTicketPayViewController::LotteryTicketPayViewController(int lotterysCount,
                                                               const QString& cairate)
    : m_count(lotterysCount), m_cairate(cairate) {}

void LotteryTicketPayViewController::viewDidLoad() {
  setTitle(QStringLiteral("确认号码"));
  // initializeData must run first, because initializeViews reloads the table from m_lotteryList
  // and writes m_needPoints into the price label.
  initializeData();
  initializeViews();
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
}

void LotteryTicketPayViewController::initializeData() {
  m_options = std::make_unique<LotteryCreatOptions>();
  // The product is taken in 64 bits before it becomes text. For example, 3 bets at a rate that
  // reads as 200 give "600".
  m_needPoints = QString::number(qint64(m_count) * WalletValues::intValue(m_cairate));
  drawAll();
}

void LotteryTicketPayViewController::drawAll() {
  // Clearing first keeps exactly m_count bets after every redraw.
  m_lotteryList.clear();
  for (int i = 0; i < m_count; ++i)
    m_lotteryList << m_options->creatLotteryNums();
}

void LotteryTicketPayViewController::initializeViews() {
  setViewShouldUpdateWithGlobalColor(true);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  const QRectF b = view()->bounds();
  const double width = b.width() - 2 * st::kSide;
  m_scroll = new ScrollView(b);
  m_scroll->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  // The scroll height is the card plus its top margin, so the card can scroll on views shorter
  // than 519.
  m_scroll->setContentSize(QSizeF(b.width(), st::kContentHeight + st::kTop));
  view()->addSubview(m_scroll);
  m_contentView = new View(QRectF(st::kSide, st::kTop, width, st::kContentHeight));
  m_contentView->setBackgroundColor(Qt::white);
  m_contentView->setCornerRadius(st::kCorner);
  m_contentView->setClipsToBounds(true);
  m_scroll->addSubview(m_contentView);

  m_countLabel = new Label(QRectF(12, st::kCountY, width - 24, 40));
  m_countLabel->setFont(Fonts::system(15));
  m_countLabel->setText(QStringLiteral("已为你随机生成%1注").arg(m_count));
  m_contentView->addSubview(m_countLabel);
  WalletForm::addLine(m_contentView, st::kTableY - 2);
  // The table is fixed at five rows (250 points), the most bets the first step offers.
  const double tableHeight = 5 * LotteryTableViewCell::kHeight;
  m_table = new TableView(QRectF(0, st::kTableY, width, tableHeight));
  m_table->setDataSource(this);
  // The table builds cells on demand with this factory, which only makes LotteryTableViewCell.
  m_table->registerCell(LotteryTableViewCell::kIdentifier, [] { return new LotteryTableViewCell; });
  m_contentView->addSubview(m_table);
  m_table->reloadData();
  // Layout from here: the refresh button spans 308 to 342, the line sits at 352, the price row at
  // 356, and the pay button spans 408 to 452, inside the 509-high card.
  double y = st::kTableY + tableHeight + 10;
  m_refreshAll =
      new Button(QRectF((width - st::kRefreshWidth) / 2, y, st::kRefreshWidth, st::kRefreshHeight));
  m_refreshAll->setTitle(QStringLiteral("全部换一换"));
  m_refreshAll->setTitleColor(UIColorHexBinary::walletIncomeColor());
  m_refreshAll->setBorderWidth(1);
  m_refreshAll->setBorderColor(UIColorHexBinary::walletIncomeColor());
  m_refreshAll->setCornerRadius(4);
  m_contentView->addSubview(m_refreshAll);
  y += st::kRefreshHeight + 10;
  WalletForm::addLine(m_contentView, y);
  WalletForm::addCaption(m_contentView, y + 4, QStringLiteral("所需摇币:"));
  m_needPointsLabel =
      WalletForm::addValue(m_contentView, y + 4, QStringLiteral("%1摇币").arg(m_needPoints));
  y += 56;
  m_nextBtn = WalletForm::addRedButton(m_contentView, QRectF(12, y, width - 24, st::kNextHeight),
                                       QStringLiteral("确认支付"));

  // Both buttons hold a QPointer, so a tap that arrives after the controller is gone does nothing.
  QPointer<LotteryTicketPayViewController> self(this);
  m_refreshAll->addAction([self](Button*) {
    if (self) self->refurbishAllLotterys();
  });
  m_nextBtn->addAction([self](Button*) {
    if (self) self->payForLotteryNum();
  });
}

// One row per bet; the section is ignored.
int LotteryTicketPayViewController::numberOfRows(TableView*, int) {
  return int(m_lotteryList.size());
}

TableViewCell* LotteryTicketPayViewController::cellForRow(TableView* table,
                                                          const IndexPath& indexPath) {
  // The static_cast holds because this identifier is registered only with the LotteryTableViewCell
  // factory.
  auto* cell = static_cast<LotteryTableViewCell*>(
      table->dequeueReusableCell(LotteryTableViewCell::kIdentifier));
  // The delegate is set on every dequeue, so reused cells also point back here.
  cell->delegate = this;
  cell->updateLottery(m_lotteryList.value(indexPath.row));
  return cell;
}

double LotteryTicketPayViewController::heightForRow(TableView*, const IndexPath&) {
  return LotteryTableViewCell::kHeight;
}

void LotteryTicketPayViewController::resetLottery(LotteryTableViewCell* cell) {
  // The row is looked up from the table at tap time, since a reused cell may show a different row.
  // A cell no longer shown, or a row past the list, is ignored.
  const std::optional<IndexPath> path = m_table->indexPathForCell(cell);
  if (!path || path->row >= m_lotteryList.size()) return;
  m_lotteryList[path->row] = m_options->creatLotteryNums();
  // The row is reloaded before the slide, so the animation moves the cell that shows the new bet.
  m_table->reloadRows({*path});
  // The new bet slides in from the right.
  if (TableViewCell* shown = m_table->cellForRow(*path)) {
    View* content = shown->contentView();
    const QRectF rest = content->frame();
    // The content starts one full width to the right and animates back to its own frame over
    // kSlideDuration (0.3).
    content->setFrame(rest.translated(rest.width(), 0));
    View::animate(kSlideDuration, [content, rest] { content->setFrame(rest); });
  }
}

void LotteryTicketPayViewController::refurbishAllLotterys() {
  // Redraws every bet and reloads the whole table, with no slide.
  drawAll();
  m_table->reloadData();
}

// Gives one text per bet, in list order, in the form LotteryCreatOptions::ballText produces.
QStringList LotteryTicketPayViewController::ballTexts() const {
  QStringList balls;
  for (const QStringList& bet : m_lotteryList)
    balls << LotteryCreatOptions::ballText(bet);
  return balls;
}

void LotteryTicketPayViewController::payForLotteryNum() {
  // Passes a description made of "lottery " and the bets joined by ';', the trace amount taken
  // from the price, the texts to show, the request that saves the bets, and a callback that leaves
  // the screen.
  WalletForm::spendCoins(
      this, QStringLiteral("lottery %1").arg(ballTexts().join(QLatin1Char(';'))),
      WriteTrace::lottery(WalletValues::intValue(m_needPoints)),
      LostAnswerCheck::kCheckingPurchaseText, QStringLiteral("购买"),
      ExchangeCenterModel::saveCaipiaoSuccessText(),
      [balls = ballTexts()](MsgResultBlock reply) {
        ExchangeCenterModel::sharedModel().saveCaipiao(QStringLiteral("SSQ"), balls,
                                                       std::move(reply));
      },
      [](ViewController* screen) {
        // The last callback pops to the root of the screen's navigation stack, when that screen
        // has one.
        if (NavigationController* nav = screen->navigationController())
          nav->popToRootViewController(true);
      });
}
