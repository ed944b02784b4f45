#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "api/HomeADListItem.h"
#include "api/HomeADModel.h"
#include "core/ui/RefreshViews.h"

class HomeADBottomWaveView;
class HomeADBottomWaveViewDelegate;
class HomeADCarousel;
class HomeADCollectionViewCell;
class ImageView;
class View;

// The home list's ads and their pages: the list request (the first one sent
// as soon as the pager is made), the carousel of cards with its pull to
// reload, the refresh button of an empty list, the bottom wave that follows
// the page and the arrow hints at the ends.
class HomeADPager : public QObject, public RigetRefreshDelegate {
  Q_OBJECT
 public:
  // The protocol's "all at once" page size (0x7FFF).
  static const QString kPageCount;         // "32767"
  static const QString kLastPageText;      // "已经是最后一页了!"
  static const QString kCollectedText;     // "已收藏"
  static const QString kNotCollectedText;  // "未收藏"

  // Sends the first list request (all types, the mode of now): the server
  // answers while the views are being built.
  explicit HomeADPager(QObject* parent);
  ~HomeADPager() override;

  // What a card shows beyond the ad itself (its delegate, its tips), set
  // before the views are built.
  std::function<void(HomeADCollectionViewCell* cell, const HomeADListItem& ad)> decorateCell;
  // Asks a guest to sign in (the collection's reload button).
  std::function<void()> signIn;

  // Builds the wave, the carousel and the arrows into `root`, `wave`
  // listening to the wave.
  void buildViews(View* root, HomeADBottomWaveViewDelegate* wave);

  // Loads the list of the mode and type of now (the first load takes the
  // request sent at making when it asked the same); a guest's collection is
  // empty and asks nothing. A reply of an earlier load is dropped.
  void load();
  void setTypeId(const QString& typeId) { m_typeId = typeId; }
  QString typeId() const { return m_typeId; }
  void setLoading(bool loading) { m_isLoading = loading; }

  // Moves the carousel one card on; on the last card tells that it is.
  void switchToNext();
  void updateContentViewsIndex(int index);
  // Shows `ad` again on every card of it.
  void reloadAd(const QString& advid);
  void reloadItem(int index);
  // Flips the collected mark and count of `advid`, wherever it is now.
  void toggleCollected(const QString& advid);
  // The arrows step aside while a guide animation plays, and come back after.
  void hideArrows();
  void restoreArrows();

  const QList<HomeADListItem>& ads() const { return m_ads; }
  int selectedIndex() const { return m_selectedIndex; }
  bool isLoading() const { return m_isLoading; }
  bool needReload() const { return m_needReload; }
  HomeADCarousel* carousel() const { return m_carousel; }
  HomeADBottomWaveView* wave() const { return m_wave; }
  RefreshBtnView* refreshBtn() const { return m_refreshBtn; }
  ImageView* leftArrow() const { return m_arrowLeft; }
  ImageView* rightArrow() const { return m_arrowRight; }

  void rightRefreshDidTriggerRefresh(RightRefreshView*) override;
  bool rightRefreshDataSourceIsLoading(RightRefreshView*) override { return m_isLoading; }

 private:
  struct EarlyList;

  void queryList(const HomeADModel::AdListBlock& block);
  void listArrived(const QList<HomeADListItem>& items, const QString& msg, bool ok);
  void showSignedOut();
  void showReloadButton();
  void afterLoad();
  void configureCell(HomeADCollectionViewCell* cell, int item);
  void carouselDidScroll();
  static void showArrow(ImageView* arrow, bool show);

  std::shared_ptr<EarlyList> m_earlyList;
  QList<HomeADListItem> m_ads;
  int m_selectedIndex = 0;
  QString m_typeId;
  bool m_isLoading = false;
  quint64 m_load = 0;  // the load whose reply is awaited
  bool m_needReload = false;
  View* m_root = nullptr;
  View* m_scrollViewBackground = nullptr;
  View* m_waveBackground = nullptr;
  HomeADCarousel* m_carousel = nullptr;
  RightRefreshView* m_rightRefreshView = nullptr;
  HomeADBottomWaveView* m_wave = nullptr;
  QPointer<RefreshBtnView> m_refreshBtn;
  ImageView* m_arrowLeft = nullptr;
  ImageView* m_arrowRight = nullptr;
};
