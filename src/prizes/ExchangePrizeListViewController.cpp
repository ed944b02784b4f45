/*
 * Pages through the prizes bought with coins via ExchangeCenterModel::queryExPrizeNew and sends
 * the current search word and search type with each page request. The search view is made on first
 * use. Either of its answers writes one filter and restarts the list. When a first page arrives
 * with a filter set, the search item is removed, which leaves the back item as the way out of a
 * search. Back clears the word first, then the type, and brings the search item back each time.
 * Only when both filters are empty does it leave the screen.
 */
#include "prizes/ExchangePrizeListViewController.h"

#include "core/ui/FLNavBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "prizes/PrizeSearchView.h"

namespace {
namespace st {
constexpr double kSearchItem = 35;
constexpr double kBackItem = 40;
}  // namespace st
}  // namespace

const QString ExchangePrizeListViewController::kIdentifier = QStringLiteral("ExchangePrizeList");

ExchangePrizeListViewController::~ExchangePrizeListViewController() {
  // The QPointer is null once the search view has been destroyed, so dispose only runs on a live
  // view.
  if (m_searchView) m_searchView->dispose();
}

void ExchangePrizeListViewController::viewDidLoad() {
  setTitle(QStringLiteral("奖品"));
  PrizeOfferListViewController::viewDidLoad();
  auto* back = new Button(QRectF(0, 0, st::kBackItem, st::kBackItem));
  back->setBackgroundImage(Image::named("back_btn_w"));
  back->addAction([this](Button*) { backAction(); });
  navigationItem()->setLeftBarButtonItem(back);
  // The search item is added before the first fetch so that firstPageArrived can take it away
  // again if a filter is already set.
  addSearchItemBar();
  updatePrizesList();
}

void ExchangePrizeListViewController::addSearchItemBar() {
  auto* search = new Button(QRectF(0, 0, st::kSearchItem, st::kSearchItem));
  search->setBackgroundImage(Image::named("search_item_n"));
  search->setBackgroundImage(Image::named("search_item_p"), Button::Highlighted);
  search->addAction([this](Button*) { showSearchView(); });
  navigationItem()->setRightBarButtonItem(search);
}

void ExchangePrizeListViewController::deleteSearchItemBar() {
  navigationItem()->setRightBarButtonItem(nullptr);
}

bool ExchangePrizeListViewController::hasSearchItem() const {
  // A right bar item being present is what marks search as available. The const_cast lets
  // navigationItem() be called through a const this.
  return const_cast<ExchangePrizeListViewController*>(this)->navigationItem()->rightBarButtonItem();
}

void ExchangePrizeListViewController::fetchPage(const QString& page,
                                                ExchangeCenterModel::PrizePageBlock block) {
  // Both filters go with every page request, so loading later pages of a search stays within that
  // search.
  ExchangeCenterModel::sharedModel().queryExPrizeNew(page, m_searchWords, m_searchType,
                                                     std::move(block));
}

void ExchangePrizeListViewController::firstPageArrived() {
  // Either filter alone is enough to hide search. For example, after a word search the item goes
  // away, and only backAction restores it.
  if (!m_searchWords.isEmpty() || !m_searchType.isEmpty()) deleteSearchItemBar();
}

void ExchangePrizeListViewController::openPrize(const ExchangePrizeItem& item) {
  pushDetail(3, 0, item.prizeid(), item.prizeid());
}

void ExchangePrizeListViewController::searchAgain() {
  // Clearing the pager and reloading the table first empties the rows, so old results are not
  // shown while the filtered first page loads.
  pager()->clear();
  tableView()->reloadData();
  updatePrizesList();
}

void ExchangePrizeListViewController::showSearchView() {
  if (!m_searchView) {
    m_searchView = new PrizeSearchView;
    // The callbacks hold a QPointer, so an answer that comes after this controller is destroyed
    // does nothing.
    QPointer<ExchangePrizeListViewController> self(this);
    m_searchView->setSearchWordBlock([self](const QString& word) {
      if (!self) return;
      // Setting a word leaves any chosen type in place, so both filters can apply together.
      self->m_searchWords = word;
      self->searchAgain();
    });
    m_searchView->setSearchTypeBlock([self](const QString& type) {
      if (!self) return;
      self->m_searchType = type;
      self->searchAgain();
    });
  }
  m_searchView->show();
}

void ExchangePrizeListViewController::backAction() {
  // Each press undoes one filter. With both set, it takes two presses to reach the unfiltered list
  // and a third to leave the screen.
  if (!m_searchWords.isEmpty()) {
    m_searchWords.clear();
  } else if (!m_searchType.isEmpty()) {
    m_searchType.clear();
  } else {
    UIViewControllerFLNavBar::backAction(this);
    return;
  }
  // Dropping a filter restarts the list like a new search. The search item is re-added because
  // firstPageArrived may have removed it.
  pager()->clear();
  tableView()->reloadData();
  addSearchItemBar();
  updatePrizesList();
}
