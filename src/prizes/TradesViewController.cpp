/*
 * Runs the trade market on the shared offer-list controller. It adds two list buttons and the
 * navigation items, and supplies the page fetch, row opening and load gate that the base calls.
 * m_tradetype, m_searchWords and m_searchType together decide what fetchPage asks for, and each
 * change to them is followed by updatePrizesList. A first page fetched with a search word or class
 * switches the bar into search mode, and backAction clears one search term per tap. Loading,
 * searching and the prize pool depend on a signed-in account.
 */
#include "prizes/TradesViewController.h"

#include "core/model/SignedInUserWatch.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/Routes.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "prizes/PoolScreens.h"
#include "prizes/PrizeLog.h"
#include "prizes/PrizeSearchView.h"

namespace {
namespace st {
constexpr double kBarItem = 40;
constexpr double kBackItem = 40;
constexpr double kHeader = 48;
constexpr double kButtonHeight = 32;
constexpr double kButtonInset = 12;
}  // namespace st
}  // namespace

const QString TradesViewController::kStoryboard = QStringLiteral("PrizeTrade");
const QString TradesViewController::kIdentifier = QStringLiteral("TradesNav");

TradesViewController::~TradesViewController() {
  // The search view is created only on first use and held through a QPointer, so it is disposed
  // here only if it was made and still exists.
  if (m_searchView) m_searchView->dispose();
}

double TradesViewController::tableTop() const {
  // The table starts below the 48-point band that holds the two list buttons.
  return st::kHeader;
}

void TradesViewController::viewDidLoad() {
  setTitle(QStringLiteral("交易"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  PrizeOfferListViewController::viewDidLoad();
  const double w = view()->bounds().width();
  // Two equal buttons with 12-point gaps at the sides and between them. On a 375-point view each
  // is (375 - 36) / 2 = 169.5 wide, and the second starts at x = 24 + 169.5 = 193.5.
  const double bw = (w - 3 * st::kButtonInset) / 2;
  const auto listButton = [&](double x, const QString& title) {
    // Each button is centred vertically in the band, (48 - 32) / 2 = 8 points from its top, with a
    // 16-point radius that fully rounds its ends.
    auto* b = new Button(QRectF(x, (st::kHeader - st::kButtonHeight) / 2, bw, st::kButtonHeight));
    b->setTitle(title);
    b->setFont(Fonts::system(15));
    b->setTitleColor(Qt::white);
    b->setBackgroundColor(QColor(255, 255, 255, 50));
    b->setCornerRadius(st::kButtonHeight / 2);
    view()->addSubview(b);
    return b;
  };
  m_userSell = listButton(st::kButtonInset, QStringLiteral("用户出售"));
  m_myTrade = listButton(2 * st::kButtonInset + bw, QStringLiteral("我的交易"));
  m_userSell->addAction([this](Button*) { UserSell(); });
  m_myTrade->addAction([this](Button*) { MyTransaction(); });
  UIViewControllerFLNavBar::setHomeLeftBarItem(this);
  addSearchItemBar();
  // The market opens on list "1", which updatePrizesList then fetches.
  m_tradetype = QStringLiteral("1");
  updatePrizesList();
  // "我的交易" lists the user's own trades; a guest is shown none.
  SignedInUserWatch::observe(this, [this] { updatePrizesList(); });
}

// An empty account text counts as a guest, for whom the base loads nothing.
bool TradesViewController::mayLoad() const {
  // The market is served to a signed-in account only.
  return !SignedInUserWatch::account().isEmpty();
}

bool TradesViewController::signInFirst() {
  // Returns false after opening the sign-in route, so callers stop. The observer set in
  // viewDidLoad reloads the list once the account changes.
  if (mayLoad()) return true;
  Routes::signIn.open(*this, {});
  return false;
}

void TradesViewController::addSearchItemBar() {
  auto* pool = new Button(QRectF(0, 0, st::kBarItem, st::kBarItem));
  pool->setBackgroundImage(Image::named("prize_center"));
  pool->addAction([this](Button*) { goPrizePool(); });
  auto* search = new Button(QRectF(0, 0, st::kBarItem, st::kBarItem));
  search->setBackgroundImage(Image::named("search_prize"));
  search->addAction([this](Button*) { showSearchView(); });
  navigationItem()->setRightBarButtonItems({pool, search});
}

// In search mode only the prize-pool button remains; the right items are replaced with a new
// one-button list.
void TradesViewController::deleteSearchItemBar() {
  auto* pool = new Button(QRectF(0, 0, st::kBarItem, st::kBarItem));
  pool->setBackgroundImage(Image::named("prize_center"));
  pool->addAction([this](Button*) { goPrizePool(); });
  navigationItem()->setRightBarButtonItems({pool});
}

void TradesViewController::selectList(const QString& type) {
  m_tradetype = type;
  // The list is reloaded before the sign-in check, so a guest's list type changes and the sign-in
  // is then offered.
  updatePrizesList();
  signInFirst();
}

void TradesViewController::UserSell() {
  qCDebug(lcPrizes) << "点击的是用户出售哟～";
  selectList(QStringLiteral("1"));
}

void TradesViewController::MyTransaction() {
  qCDebug(lcPrizes) << "点击的是我的交易哟～";
  selectList(QStringLiteral("2"));
}

void TradesViewController::fetchPage(const QString& page,
                                     ExchangeCenterModel::PrizePageBlock block) {
  // Every page request carries the current list type, word and class, so pages fetched after a
  // change follow the new filters.
  ExchangeCenterModel::sharedModel().queryPrizeList(page, m_tradetype, m_searchWords, m_searchType,
                                                    std::move(block));
}

void TradesViewController::firstPageArrived() {
  // Without a word or class the page is an ordinary list and the bar is left as it is.
  if (m_searchWords.isEmpty() && m_searchType.isEmpty()) return;
  m_searchMode = true;
  deleteSearchItemBar();
  auto* back = new Button(QRectF(0, 0, st::kBackItem, st::kBackItem));
  back->setBackgroundImage(Image::named("back_btn_w"));
  back->addAction([this](Button*) { backAction(); });
  navigationItem()->setLeftBarButtonItem(back);
}

void TradesViewController::openPrize(const ExchangePrizeItem& item) {
  pushDetail(1, 1, item.prizeid(), item.exchangeid());
}

void TradesViewController::showSearchView() {
  if (!signInFirst()) return;
  if (!m_searchView) {
    m_searchView = new PrizeSearchView;
    QPointer<TradesViewController> self(this);
    // Both blocks hold the controller through a QPointer, so a search answered after it is gone
    // does nothing. Each block sets one filter and fetches again.
    m_searchView->setSearchWordBlock([self](const QString& word) {
      if (!self) return;
      self->m_searchWords = word;
      self->updatePrizesList();
    });
    m_searchView->setSearchTypeBlock([self](const QString& type) {
      if (!self) return;
      self->m_searchType = type;
      self->updatePrizesList();
    });
  }
  m_searchView->show();
}

void TradesViewController::backAction() {
  UIViewControllerFLNavBar::setHomeLeftBarItem(this);
  // Clears one filter per tap, the word before the class. With neither set it returns after
  // restoring the home item and leaves search mode as it is.
  if (!m_searchWords.isEmpty()) {
    m_searchWords.clear();
  } else if (!m_searchType.isEmpty()) {
    m_searchType.clear();
  } else {
    return;
  }
  m_searchMode = false;
  // Clearing the pager and reloading empty the table before the unfiltered fetch, so rows from the
  // search are not shown while it loads.
  pager()->clear();
  tableView()->reloadData();
  addSearchItemBar();
  updatePrizesList();
}

void TradesViewController::goPrizePool() {
  if (!signInFirst()) return;
  PoolScreens::presentPrizePool(this);
}
