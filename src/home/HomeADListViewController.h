#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "api/HomeADListItem.h"
#include "api/HomeADModel.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/RefreshViews.h"
#include "home/ADTypeChosePopView.h"
#include "home/HomeADBottomWaveView.h"
#include "home/HomeADCollectionViewCell.h"

class AnnouncementView;
class Button;
class HomeADCarousel;
class ShakeHost;
class HomeTitleView;
class ImageView;

// The home screen, root of the side-menu container: the advertisers' ads as a
// paged carousel of cards, the bottom wave that follows the page, the title
// view that opens the type chooser, and the announcement bar. The same screen
// shows the user's collected ads when the menu's "我的收藏" opened it
// (HomeShell::isCollectionMode()); the mode is read when the screen is set up
// and again at each load.
class HomeADListViewController : public BaseViewController,
                                 public HomeADCollectionViewCellDelegate,
                                 public HomeADBottomWaveViewDelegate,
                                 public RigetRefreshDelegate {
  Q_OBJECT
 public:
  // The protocol's "all at once" page size (0x7FFF).
  static const QString kPageCount;         // "32767"
  static const QString kCollectedText;     // "已收藏"
  static const QString kNotCollectedText;  // "未收藏"
  static constexpr double kAnnouncementShift = 20;
  static constexpr double kAnnouncementSeconds = 0.3;
  static constexpr double kCollectMarkDelay = 0.2;

  HomeADListViewController();
  ~HomeADListViewController() override;

  bool isCollectionMode() const { return m_collectionMode; }
  void updateADListData();
  void updateADContentViewsIndex(int index);
  void showADSort();
  void CollectBtnClickAction(HomeADCollectionViewCell* cell) override;
  void showPrizeMerchant(HomeADCollectionViewCell* cell) override;
  // Opens the red envelope of the tapped card (signed-in users only).
  void touchHongBao(HomeADCollectionViewCell* cell) override;
  const QStringList& hongbaoOpendADList() const { return m_hongbaoOpendADList; }
  void mushroomFlyed(int index) override;
  void rightRefreshDidTriggerRefresh(RightRefreshView*) override;
  bool rightRefreshDataSourceIsLoading(RightRefreshView*) override { return m_isLoading; }
  void announcementCome(const QVariantMap& userInfo);
  void showScan();
  void HomeButAction();
  void regulationButAction();
  static const QString kLoginNeededText;  // "使用该功能需要登陆用户,请点击确定注册账号或进入登陆!"
  static const QString kLastPageText;  // "已经是最后一页了!"

  // The shake notification (or "shakeAgainAward") while the screen is in
  // sight: with the side menu closed, cards loaded and a user signed in, the
  // card in view is shaken (a guest is asked to sign in or register).
  void shakeEventHome();
  // The result panel's next-ad button: the carousel moves one card on.
  void switchToNextAdv();
  // The home list is in view again: shaking comes back on by the guide step,
  // and the guide shows its next tip.
  void showRootEvent();
  // Whether a pop-up is up over the window's root screen.
  bool rootShowsPopup();
  void manageGIFViewShow();
  void manageGIFViewDismiss();
  ShakeHost* shakeHost() const { return m_shakeHost; }
  QStringList shakedADList() const { return m_shakedADList; }

  const QList<HomeADListItem>& adListArray() const { return m_adListArray; }
  int oldSelectedIndex() const { return m_oldSelectedIndex; }
  QString prizeTypeID() const { return m_prizeTypeID; }
  bool isLoading() const { return m_isLoading; }
  bool needReload() const { return m_needReload; }
  int shakeEventCount() const { return m_shakeEvents; }
  HomeADCarousel* adCollectionView() const { return m_carousel; }
  HomeADBottomWaveView* adBottomWave() const { return m_wave; }
  AnnouncementView* announcementView() const { return m_announcement; }
  ADTypeChosePopView* adTypeChosePopView() const { return m_chooser.data(); }
  RefreshBtnView* refreshBtn() const { return m_refreshBtn; }
  HomeTitleView* titleView() const { return m_titleView; }
  Button* rulesButton() const { return m_rulesButton; }
  ImageView* arrowsRunLeftImageView() const { return m_arrowLeft; }
  ImageView* arrowsRunRightImageView() const { return m_arrowRight; }

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void initializeData();
  void initializeViews();
  void setRightBarItems();
  void configureCell(HomeADCollectionViewCell* cell, int item);
  void carouselDidScroll();
  void afterLoad();
  void showArrow(ImageView* arrow, bool show);
  void openDetail(int index);
  void moveCarouselTo(double y, std::function<void()> done);
  void queryList(const HomeADModel::AdListBlock& block);

  // The first list request, sent when the screen is made so that the server
  // answers while the views are built; the first load takes its reply.
  struct EarlyList;
  std::shared_ptr<EarlyList> m_earlyList;

  QList<HomeADListItem> m_adListArray;
  int m_oldSelectedIndex = 0;
  QString m_prizeTypeID;
  bool m_isLoading = false;
  bool m_needReload = false;
  bool m_collectionMode = false;
  int m_shakeEvents = 0;
  ShakeHost* m_shakeHost = nullptr;
  QStringList m_shakedADList;
  QStringList m_hongbaoOpendADList;
  View* m_scrollViewBackground = nullptr;
  View* m_waveBackground = nullptr;
  View* m_announcementBackground = nullptr;
  HomeADCarousel* m_carousel = nullptr;
  RightRefreshView* m_rightRefreshView = nullptr;
  HomeADBottomWaveView* m_wave = nullptr;
  AnnouncementView* m_announcement = nullptr;
  // Kept between showings; the front window frees it if it goes first.
  QPointer<ADTypeChosePopView> m_chooser;
  QPointer<RefreshBtnView> m_refreshBtn;
  HomeTitleView* m_titleView = nullptr;
  Button* m_rulesButton = nullptr;
  ImageView* m_arrowLeft = nullptr;
  ImageView* m_arrowRight = nullptr;
};
