/*
 * Runs the exchange centre's home screen: a rounded banner carousel fed by a random-banner query,
 * a menu table built from the client's feature switches, and a bar button that presents the prize
 * pool. A tapped row hands its entry's cellId to selectEntry, which either checks phone-credit
 * availability or calls performSegue. performSegue sends three identifiers to other areas' routes
 * and pushes the rest from this storyboard. Model callbacks hold the controller weakly, so a
 * screen closed mid-query ignores the answer.
 */
#include "prizes/ExchangeCenterViewController.h"

#include <QPointer>
#include <QUrl>

#include "core/model/FLClient.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "prizes/ExchangeCenterTableViewCell.h"
#include "prizes/PoolScreens.h"
#include "prizes/PrizeLog.h"
#include "prizes/PrizeScreens.h"

namespace {
namespace st {
constexpr double kBannerInset = 16;
constexpr double kBannerRatio = 0.5;
constexpr double kBarItem = 40;
constexpr double kTallScreen = 568;
// The banner area as laid out for a 320-point screen: 16 above the banner,
// the banner 144 high, 14 below it.
constexpr double kBannerHeight = 144;
constexpr double kAreaHeight = 174;
// 174 - 16 - 144 = 14; this gap stays fixed while taller screens grow the banner.
constexpr double kGapBelowBanner = kAreaHeight - kBannerInset - kBannerHeight;
}  // namespace st

// The badge argument defaults to an empty string, so most entries get no badge.
ExchangeCenterEntry entry(int id, const char* title, const char* sum, const char* img,
                          const char* extra = "") {
  return {id, QString::fromUtf8(title), QString::fromUtf8(sum), QString::fromUtf8(img),
          QString::fromUtf8(extra)};
}
}  // namespace

const QString ExchangeCenterViewController::kStoryboard = QStringLiteral("ExchangeCenter");
const QString ExchangeCenterViewController::kIdentifier = QStringLiteral("ExchangeCenterNav");

// Entries 0–2 are always present, and 3 and 4 join only when their switches are on. So a row index
// can differ from its cellId: with caiopen off and iospointswall on, cellId 4 sits at row 3.
QList<ExchangeCenterEntry> ExchangeCenterViewController::logIconList(bool caiopen,
                                                                     bool iospointswall) {
  QList<ExchangeCenterEntry> list{
      entry(0, "奖品", "摇币购买超值奖品", "exchangeCenter_jp"),
      entry(1, "官方兑", "蕨光灯超值商品", "exchangeCenter_ty", "exchangeCenter_ty_hot"),
      entry(2, "话费", "妈妈再也不用担心我的话费啦", "exchangeCenter_hf")};
  if (caiopen) list << entry(3, "彩票", "车都看好了就看这一注了", "exchangeCenter_cp");
  if (iospointswall) list << entry(4, "免费赚摇币", "传说中可以赚摇币的宝典", "exchangeCenter_yb");
  return list;
}

void ExchangeCenterViewController::viewDidLoad() {
  setTitle(QStringLiteral("兑换"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setViewShouldUpdateWithGlobalColor(true);
  view()->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  UIViewControllerFLNavBar::setHomeLeftBarItem(this);

  const double w = view()->bounds().width();
  // Taller screens grow the banner area with the banner's width-bound height.
  m_swipeBackLayout = st::kAreaHeight;
  // On a 375×667 screen the banner is (375 - 32) × 0.5 = 171.5 high, so the area becomes 171.5 -
  // 144 + 174 = 201.5. Screens no taller than 568 keep 174.
  if (Screen::height() > st::kTallScreen)
    m_swipeBackLayout =
        (Screen::width() - 2 * st::kBannerInset) * st::kBannerRatio - st::kBannerHeight + 174;
  // Removing the top inset and the fixed gap leaves the banner's own height: 201.5 - 16 - 14 =
  // 171.5 in the example above, and 144 on short screens.
  const double bannerHeight = m_swipeBackLayout - st::kBannerInset - st::kGapBelowBanner;
  auto* bannerFrame =
      new View(QRectF(st::kBannerInset, st::kBannerInset, w - 2 * st::kBannerInset, bannerHeight));
  bannerFrame->setCornerRadius(6);
  // Clipping makes the carousel's images follow the frame's rounded corners.
  bannerFrame->setClipsToBounds(true);
  bannerFrame->setBackgroundColor(QColor(255, 255, 255, 40));
  view()->addSubview(bannerFrame);
  m_imageSwipe = new ImageSwipeView(bannerFrame->bounds());
  m_imageSwipe->delegate = this;
  bannerFrame->addSubview(m_imageSwipe);

  // The table starts right under the banner area and fills the rest; its autoresizing mask keeps
  // it filling the view as the view resizes.
  const double top = m_swipeBackLayout;
  m_table = new TableView(QRectF(0, top, w, view()->bounds().height() - top));
  m_table->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  m_table->setBackgroundColor(Qt::transparent);
  m_table->setDataSource(this);
  m_table->registerCell(ExchangeCenterTableViewCell::kIdentifier,
                        [] { return ExchangeCenterTableViewCell::creatCellFromNib(); });
  view()->addSubview(m_table);
  // Must run after m_table exists, since it reloads the table.
  initializeLogIconList();

  ExchangeCenterModel::sharedModel().queryRandomBanner(
      [self = QPointer(this)](const QList<RandomBannerItem>& banners, const QString&,
                              ResultStatus status) {
        // A null self means the screen was destroyed before the answer came. A failed status
        // leaves the carousel as it was.
        if (!self || !status) return;
        // Kept so that a carousel index maps back to its banner, because the image list below is
        // built in the same order.
        self->m_bannerList = banners;
        QStringList urls;
        for (const RandomBannerItem& b : banners)
          urls << b.imgpath();
        self->m_imageSwipe->updateCompereShowData(urls);
      });

  auto* pool = new Button(QRectF(0, 0, st::kBarItem, st::kBarItem));
  pool->setImage(Image::named("prize_center"));
  pool->addAction([this](Button*) { MyJangChiButAction(); });
  navigationItem()->setRightBarButtonItem(pool);
}

void ExchangeCenterViewController::initializeLogIconList() {
  bool cai = false, wall = false;
  // With no function state from the client, both optional entries stay hidden.
  if (auto state = FLClient::currentClient().clientFunctionState()) {
    cai = state->caiopen();
    wall = state->iospointswall();
  }
  m_logcellData = logIconList(cai, wall);
  m_table->reloadData();
}

TableViewCell* ExchangeCenterViewController::cellForRow(TableView* table,
                                                        const IndexPath& indexPath) {
  auto* cell = static_cast<ExchangeCenterTableViewCell*>(
      table->dequeueReusableCell(ExchangeCenterTableViewCell::kIdentifier));
  // QList::value gives a default entry for an out-of-range row instead of failing.
  cell->updateLogData(m_logcellData.value(indexPath.row));
  return cell;
}

double ExchangeCenterViewController::heightForRow(TableView*, const IndexPath&) {
  return ExchangeCenterTableViewCell::kHeight;
}

void ExchangeCenterViewController::didSelectRow(TableView*, const IndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= m_logcellData.size()) return;
  // Dispatches by the entry's cellId, not its row, because the optional entries shift rows.
  selectEntry(m_logcellData[indexPath.row].cellId);
}

void ExchangeCenterViewController::selectEntry(int code) {
  switch (code) {
    case 0:
      performSegue(QStringLiteral("ExchangePrizeList"));
      break;
    case 1:
      performSegue(QStringLiteral("OfficialPrizesList"));
      break;
    case 2:
      // The phone-credit screen opens only after the server confirms it is available.
      phoneCheck();
      break;
    case 3:
      performSegue(QStringLiteral("LotteryTicket"));
      break;
    case 4:
      performSegue(QStringLiteral("WPIntegralWall"));
      break;
    default:
      break;
  }
}

void ExchangeCenterViewController::performSegue(const QString& identifier) {
  // The phone credit, the lottery tickets and the offer wall live in other areas.
  if (identifier == QLatin1String("TelephoneRecharge")) {
    Routes::phoneRecharge.open(*this, {});
    return;
  }
  if (identifier == QLatin1String("LotteryTicket")) {
    Routes::lotteryTickets.open(*this, {});
    return;
  }
  if (identifier == QLatin1String("WPIntegralWall")) {
    Routes::offerWall.open(*this, {});
    return;
  }
  // Any other identifier is built from this controller's storyboard, and instantiateOrReport gives
  // null on failure. Without a navigation controller, the built screen is released with
  // deleteLater.
  ViewController* screen = PrizeScreens::instantiateOrReport(kStoryboard, identifier);
  if (!screen) return;
  if (NavigationController* nav = navigationController())
    nav->pushViewController(screen, true);
  else
    screen->deleteLater();
}

void ExchangeCenterViewController::phoneCheck() {
  ProgressHUD::show();
  ExchangeCenterModel::sharedModel().queryPhoneOpen(
      [self = QPointer(this)](const QString& msg, ResultStatus status) {
        // Dismissed on every answer, even when the screen is gone, so the HUD never stays up.
        ProgressHUD::dismiss();
        if (!self) return;
        if (status) {
          self->performSegue(QStringLiteral("TelephoneRecharge"));
          return;
        }
        // On refusal, the server's message is shown as it came.
        FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("确定")});
      });
}

void ExchangeCenterViewController::didSelectItemAtIndex(qint64 index, ImageSwipeView*) {
  // The qint64 index is range-checked before it is narrowed to int.
  if (index < 0 || index >= m_bannerList.size()) return;
  const RandomBannerItem& banner = m_bannerList.at(int(index));
  // An isoutlink that parses to 1 marks an outside link; any other value treats the banner as a
  // shop banner.
  if (banner.isoutlink().toInt() == 1) {
    // Server links open only as web pages (UrlOpener refuses other schemes).
    const QUrl url(banner.url());
    const QString scheme = url.scheme().toLower();
    if (banner.url().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
      qCInfo(lcPrizes) << "banner link not opened";
      return;
    }
    UrlOpener::open(url);
    return;
  }
  const QString shopid = banner.shopid();
  // An empty shop id or "0" leaves the tap without effect.
  if (shopid.isEmpty() || shopid == QLatin1String("0")) return;
  openShop(shopid);
}

void ExchangeCenterViewController::openShop(const QString& shopid) {
  Routes::shopDetail.open(*this, {shopid});
}

// Triggered by the navigation bar's right button set up in viewDidLoad.
void ExchangeCenterViewController::MyJangChiButAction() {
  PoolScreens::presentPrizePool(this);
}
