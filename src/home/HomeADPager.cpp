/*
 * Loads the ad list, or the user's collection, and drives the carousel, the bottom wave, the arrow
 * hints, the reload button and the pull-to-refresh view. The constructor sends the first request
 * early and keeps its reply in a shared EarlyList, which the first load() takes when it asks for
 * the same thing. Each load bumps m_load, and replies from older loads are dropped. listArrived
 * stores the list and posts afterLoad, which resets the selection and reloads the carousel and
 * wave. Later scrolling goes through carouselDidScroll to updateContentViewsIndex, which sets the
 * arrows, the global colour and the wave. buildViews must run before any load.
 */
#include "home/HomeADPager.h"

#include <utility>

#include "core/model/SignedInUserWatch.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/HomeADBottomWaveView.h"
#include "home/HomeADCarousel.h"
#include "home/HomeADCollectionViewCell.h"
#include "home/HomeLog.h"
#include "home/HomeShell.h"
#include "platform/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kSideInset = 15;
constexpr double kCarouselTop = 10;
constexpr double kWaveHeight = 150;
constexpr double kWaveGap = 4;
constexpr double kArrowWidth = 24;
constexpr double kArrowHeight = 40;
constexpr double kCarouselRadius = 4;
constexpr double kArrowCycle = 1;
}  // namespace st

// Collects up to three frames named prefix0 to prefix2, skipping missing names; if none exist the
// list is empty.
QList<Image> frames(const QString& prefix) {
  QList<Image> images;
  for (int i = 0; i < 3; ++i) {
    const QString name = prefix + QString::number(i);
    if (Image::exists(name)) images << Image::named(name);
  }
  return images;
}

bool notCollected(const HomeADListItem& item) {
  return item.accountIsCollect() == QLatin1String("0");
}
}  // namespace

const QString HomeADPager::kPageCount = QString::number(0x7FFF);
const QString HomeADPager::kLastPageText = QStringLiteral("已经是最后一页了!");
const QString HomeADPager::kCollectedText = QStringLiteral("已收藏");
const QString HomeADPager::kNotCollectedText = QStringLiteral("未收藏");

// Shared between the constructor's reply block and load(). Whichever comes second finishes the
// hand-over: a reply before the load is stored, and a load before the reply leaves its block as
// taker.
struct HomeADPager::EarlyList {
  QString key;  // HomeADModel::listQueryKey() when it was sent
  bool answered = false;
  QList<HomeADListItem> items;
  QString msg;
  bool ok = false;
  HomeADModel::AdListBlock taker;  // the load waiting for the reply
};

HomeADPager::HomeADPager(QObject* parent) : QObject(parent) {
  // A guest has no collection to ask for.
  if (HomeShell::shared().isCollectionMode() && SignedInUserWatch::account().isEmpty()) return;
  // The first load asks for this list (all types, the mode of now): asked at
  // once, the server answers while the views are being built.
  auto early = std::make_shared<EarlyList>();
  early->key =
      HomeADModel::listQueryKey(HomeShell::shared().isCollectionMode(), kPageCount, QString());
  queryList([early](const QList<HomeADListItem>& items, const QString& msg, bool ok) {
    if (early->taker) {
      // exchange empties taker before the call, so the stored block is released and runs once.
      std::exchange(early->taker, {})(items, msg, ok);
      return;
    }
    early->answered = true;
    early->items = items;
    early->msg = msg;
    early->ok = ok;
  });
  m_earlyList = early;
}

HomeADPager::~HomeADPager() = default;

void HomeADPager::buildViews(View* root, HomeADBottomWaveViewDelegate* wave) {
  m_root = root;
  const double w = root->bounds().width();
  const double h = root->bounds().height();

  m_waveBackground = new View(QRectF(0, h - st::kWaveHeight, w, st::kWaveHeight));
  root->addSubview(m_waveBackground);
  m_wave = new HomeADBottomWaveView;
  m_wave->delegate = wave;
  QRectF wf = m_wave->frame();
  wf.moveTop(m_waveBackground->bounds().height() - wf.height());
  m_wave->setFrame(wf);
  m_waveBackground->addSubview(m_wave);

  m_scrollViewBackground = new View(QRectF(st::kSideInset, st::kCarouselTop, w - 2 * st::kSideInset,
                                           h - st::kCarouselTop - st::kWaveHeight - st::kWaveGap));
  root->addSubview(m_scrollViewBackground);
  m_carousel = new HomeADCarousel(m_scrollViewBackground->bounds());
  m_carousel->setCornerRadius(st::kCarouselRadius);
  m_carousel->setClipsToBounds(true);
  m_carousel->numberOfItems = [this] { return int(m_ads.size()); };
  m_carousel->configureCell = [this](HomeADCollectionViewCell* cell, int item) {
    configureCell(cell, item);
  };
  m_carousel->didScroll = [this](ScrollView*) { carouselDidScroll(); };
  m_carousel->didEndDragging = [this](ScrollView* s, bool) {
    m_rightRefreshView->rightRefreshScrollViewDidEndDragging(s);
  };
  m_scrollViewBackground->addSubview(m_carousel);
  const QSizeF page = m_carousel->bounds().size();
  m_rightRefreshView = new RightRefreshView(QRectF(-page.width(), 0, page.width(), page.height()));
  m_rightRefreshView->delegate = this;
  m_carousel->addSubview(m_rightRefreshView);

  // The arrow hints over the carousel's sides.
  const double arrowY = st::kCarouselTop + (page.height() - st::kArrowHeight) / 2;
  m_arrowLeft = new ImageView(QRectF(st::kSideInset, arrowY, st::kArrowWidth, st::kArrowHeight));
  m_arrowLeft->setAnimationImages(frames(QStringLiteral("arrows_left_run_")));
  m_arrowRight = new ImageView(
      QRectF(w - st::kSideInset - st::kArrowWidth, arrowY, st::kArrowWidth, st::kArrowHeight));
  m_arrowRight->setAnimationImages(frames(QStringLiteral("arrows_right_run_")));
  for (ImageView* arrow : {m_arrowLeft, m_arrowRight}) {
    arrow->setContentMode(ImageView::ScaleAspectFit);
    arrow->setAnimationDuration(st::kArrowCycle);
    arrow->setUserInteractionEnabled(false);
    arrow->setHidden(true);
    root->addSubview(arrow);
  }
}

void HomeADPager::load() {
  const QString account = SignedInUserWatch::account();
  if (HomeShell::shared().isCollectionMode() && account.isEmpty()) {
    showSignedOut();
    return;
  }
  m_isLoading = true;
  // Each load gets a new number; the reply block delivers only if no later load or sign-out has
  // bumped it.
  const quint64 load = ++m_load;
  QPointer<HomeADPager> self(this);
  auto reply = [self, load](const QList<HomeADListItem>& items, const QString& msg, bool ok) {
    // A later load (another account's, a guest's, another type's) replaced it.
    if (self && load == self->m_load) self->listArrived(items, msg, ok);
  };
  // The request sent when the pager was made serves the first load, as long
  // as it asked for what this load would (mode, type, user, area, server).
  if (const auto early = std::exchange(m_earlyList, nullptr);
      early && early->key == HomeADModel::listQueryKey(HomeShell::shared().isCollectionMode(),
                                                       kPageCount, m_typeId)) {
    if (!early->answered)
      early->taker = reply;
    else
      MainQueue::main().post([early, reply] { reply(early->items, early->msg, early->ok); });
    return;
  }
  queryList(reply);
}

void HomeADPager::showSignedOut() {
  // The collection is a signed-in account's: a guest sees none, and the
  // reload button asks for a sign-in.
  ++m_load;
  m_earlyList.reset();
  m_isLoading = false;
  m_rightRefreshView->rightRefreshScrollViewDataSourceDidFinishedLoading(m_carousel);
  m_ads.clear();
  afterLoad();
  // An existing reload button is reset rather than adding a second one.
  if (m_refreshBtn)
    m_refreshBtn->reset();
  else
    showReloadButton();
}

void HomeADPager::listArrived(const QList<HomeADListItem>& items, const QString& msg, bool ok) {
  m_isLoading = false;
  m_rightRefreshView->rightRefreshScrollViewDataSourceDidFinishedLoading(m_carousel);
  // The reload button goes away on every reply and is made again below only if there are no ads.
  if (m_refreshBtn) m_refreshBtn->dispose();
  m_refreshBtn = nullptr;
  QPointer<HomeADPager> self(this);
  // On failure m_ads keeps the earlier list, so the shown cards stay and no reload button appears
  // unless that list was empty.
  if (ok) {
    m_ads = items;
    // m_ads is set first, so the carousel's item count already sees the new list when the posted
    // afterLoad reloads it.
    MainQueue::main().post([self] {
      if (self) self->afterLoad();
    });
  } else {
    qCInfo(lcHome).noquote() << "ad list not loaded:" << msg;
  }
  if (m_ads.isEmpty() && !m_refreshBtn) showReloadButton();
}

void HomeADPager::showReloadButton() {
  auto* button = new RefreshBtnView;
  button->setCenter(m_scrollViewBackground->frame().center());
  QPointer<HomeADPager> self(this);
  QPointer<RefreshBtnView> shown(button);
  button->refreshAction = [self, shown] {
    if (!self) return;
    // A guest in collection mode gets the button reset and the sign-in request instead of a load.
    if (HomeShell::shared().isCollectionMode() && SignedInUserWatch::account().isEmpty()) {
      if (shown) shown->reset();
      if (self->signIn) self->signIn();
      return;
    }
    self->load();
  };
  m_root->addSubview(button);
  m_refreshBtn = button;
}

void HomeADPager::queryList(const HomeADModel::AdListBlock& block) {
  const QString user = UserInfoItem::sharedUser().accountId();
  if (HomeShell::shared().isCollectionMode())
    HomeADModel::sharedModel().queryCollectListWithPagecount(kPageCount, m_typeId, user, block);
  else
    HomeADModel::sharedModel().queryAdvListWithPagecount(kPageCount, m_typeId, user, block);
}

void HomeADPager::afterLoad() {
  // The global colour follows the first ad.
  if (!m_ads.isEmpty()) UIColorHexBinary::updateDefineGlobalColor(m_ads.first().backgroundcolor());
  // With zero or one ad no arrow shows; with two or more the left arrow shows, matching the first
  // card as in updateContentViewsIndex.
  if (m_ads.size() < 2) {
    showArrow(m_arrowLeft, false);
    showArrow(m_arrowRight, false);
  } else {
    showArrow(m_arrowLeft, true);
    showArrow(m_arrowRight, false);
  }
  // Reset before the reload, so the carouselDidScroll below finds index 0 equal to it and only
  // clears m_needReload.
  m_selectedIndex = 0;
  m_carousel->reloadData();
  // While true, updateContentViewsIndex leaves the wave alone; the first report of offset 0 clears
  // it.
  m_needReload = true;
  m_wave->reloadADBottomWave(int(m_ads.size()));
  // A reloaded carousel reports its offset, as a scroll does: resting on the
  // first card it lets the wave follow the pages again.
  carouselDidScroll();
}

void HomeADPager::showArrow(ImageView* arrow, bool show) {
  arrow->setHidden(!show);
  if (show)
    arrow->startAnimating();
  else
    arrow->stopAnimating();
}

void HomeADPager::hideArrows() {
  for (ImageView* arrow : {m_arrowLeft, m_arrowRight})
    if (arrow && !arrow->isHidden()) showArrow(arrow, false);
}

void HomeADPager::restoreArrows() {
  if (!m_arrowLeft || !m_arrowRight) return;
  // Both are hidden first; cards between the first and the last get no arrow.
  m_arrowLeft->setHidden(true);
  m_arrowRight->setHidden(true);
  const int count = int(m_ads.size());
  if (count < 2) return;
  if (m_selectedIndex == count - 1) {
    showArrow(m_arrowLeft, false);
    showArrow(m_arrowRight, true);
  } else if (m_selectedIndex == 0) {
    showArrow(m_arrowLeft, true);
    showArrow(m_arrowRight, false);
  }
}

void HomeADPager::configureCell(HomeADCollectionViewCell* cell, int item) {
  // Requests for rows outside the list are ignored.
  if (item < 0 || item >= m_ads.size()) return;
  const HomeADListItem& ad = m_ads.at(item);
  cell->updateHomeADData(ad);
  HomeADListItemView* card = cell->homeADListItemView();
  card->setCollectCount(ad.countAllCollect());
  const bool open = notCollected(ad);
  card->collectLab()->setText(open ? kNotCollectedText : kCollectedText);
  card->collectBut()->setImage(Image::named(open ? "shoucang" : "Yshoucang"));
  if (decorateCell) decorateCell(cell, ad);
}

void HomeADPager::carouselDidScroll() {
  const double w = m_carousel->bounds().width();
  if (w > 0) {
    // Truncation toward zero: with w 300, an offset of 450 gives card 1 and -30 gives 0, and only
    // -300 or less gives a negative index.
    const int index = int(m_carousel->contentOffset().x() / w);  // toward zero
    if (index == 0) m_needReload = false;
    if (index != m_selectedIndex) {
      m_selectedIndex = index;
      updateContentViewsIndex(index);
    }
  }
  // The refresh view gets every offset, including pulls past the first card.
  m_rightRefreshView->rightRefreshScrollViewDidScroll(m_carousel);
}

void HomeADPager::updateContentViewsIndex(int index) {
  const int count = int(m_ads.size());
  // A pull past the first card gives a negative index.
  if (index < 0 || index >= count) index = 0;
  showArrow(m_arrowLeft, false);
  showArrow(m_arrowRight, false);
  if (count >= 2) {
    if (index == count - 1) {
      showArrow(m_arrowRight, true);
    } else if (index == 0) {
      showArrow(m_arrowLeft, true);
    }
    // The colour changes only when there are two or more cards.
    UIColorHexBinary::updateDefineGlobalColor(m_ads.at(index).backgroundcolor());
  }
  if (!m_needReload) m_wave->setSelectedItemWithIndex(index, count);
}

void HomeADPager::rightRefreshDidTriggerRefresh(RightRefreshView*) {
  load();
}

void HomeADPager::switchToNext() {
  const int next = m_selectedIndex + 1;
  // The animated offset change makes the carousel scroll, and carouselDidScroll then updates the
  // selection; past the last card an alert is shown instead.
  if (next < m_ads.size()) {
    const double w = m_carousel->bounds().width();
    m_carousel->setContentOffset(QPointF(next * w, 0), true);
  } else {
    FLAlertView::showAlertTitle(QString(), kLastPageText, {QStringLiteral("确定")});
  }
}

void HomeADPager::reloadItem(int index) {
  m_carousel->reloadItem(index);
}

void HomeADPager::reloadAd(const QString& advid) {
  // Every row with this advid is reloaded, duplicates included.
  for (int i = 0; i < m_ads.size(); ++i)
    if (m_ads.at(i).advid() == advid) m_carousel->reloadItem(i);
}

void HomeADPager::toggleCollected(const QString& advid) {
  // The list may have been reloaded meanwhile: find the ad again.
  for (int i = 0; i < m_ads.size(); ++i) {
    HomeADListItem& item = m_ads[i];
    if (item.advid() != advid) continue;
    // A non-numeric count reads as 0, and un-collecting never takes it below 0.
    int count = item.countAllCollect().toInt();
    if (item.accountIsCollect().toInt() != 0) {
      item.setAccountIsCollect(QStringLiteral("0"));
      if (count > 0) --count;
    } else {
      item.setAccountIsCollect(QStringLiteral("1"));
      ++count;
    }
    item.setCountAllCollect(QString::number(count));
    m_carousel->reloadItem(i);
    break;
  }
}
