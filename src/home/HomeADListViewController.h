#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "api/HomeADListItem.h"
#include "api/PushAnnouncement.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/RefreshViews.h"
#include "home/ADTypeChosePopView.h"
#include "home/HomeADBottomWaveView.h"
#include "home/HomeADCollectionViewCell.h"

class AnnouncementView;
class Button;
class HomeADCarousel;
class HomeADPager;
class HomeCollectionTitle;
class HomeGuideSteps;
class HomeRedEnvelopes;
class HomeShakeWiring;
class HomeTitleView;
class ImageView;
class ShakeHost;
class View;

// The home screen, root of the side-menu container: the advertisers' ads as a
// paged carousel of cards, the bottom wave that follows the page, the title
// view that opens the type chooser, and the announcement bar. The same screen
// shows the user's collected ads when the menu's "我的收藏" opened it
// (HomeShell::isCollectionMode()); the mode is read when the screen is set up
// and again at each load.
//
// The screen composes its parts: the pager (the list and its pages), the
// shake wiring, the guide steps, the red envelopes and the title. It keeps
// the bar buttons, collecting, the announcement bar and the screens it opens.
class HomeADListViewController : public BaseViewController,
                                 public HomeADCollectionViewCellDelegate,
                                 public HomeADBottomWaveViewDelegate {
  Q_OBJECT
 public:
  static const QString& kPageCount;         // "32767"
  static const QString& kCollectedText;     // "已收藏"
  static const QString& kNotCollectedText;  // "未收藏"
  static const QString& kLoginNeededText;  // "使用该功能需要登陆用户,请点击确定注册账号或进入登陆!"
  static const QString& kLastPageText;  // "已经是最后一页了!"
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
  const QStringList& hongbaoOpendADList() const;
  void mushroomFlyed(int index) override;
  void announcementCome(const PushAnnouncement& announcement);
  void showScan();
  void HomeButAction();
  void regulationButAction();

  // The shake notification (or "shakeAgainAward") while the screen is in
  // sight (HomeShakeWiring).
  void shakeEventHome();
  // The result panel's next-ad button: the carousel moves one card on.
  void switchToNextAdv();
  // The home list is in view again (HomeGuideSteps).
  void showRootEvent();
  // Whether a pop-up is up over the window's root screen.
  bool rootShowsPopup();
  void manageGIFViewShow();
  void manageGIFViewDismiss();
  ShakeHost* shakeHost() const;
  QStringList shakedADList() const;

  const QList<HomeADListItem>& adListArray() const;
  int oldSelectedIndex() const;
  QString prizeTypeID() const;
  bool isLoading() const;
  bool needReload() const;
  int shakeEventCount() const;
  HomeADCarousel* adCollectionView() const;
  HomeADBottomWaveView* adBottomWave() const;
  AnnouncementView* announcementView() const { return m_announcement; }
  ADTypeChosePopView* adTypeChosePopView() const;
  RefreshBtnView* refreshBtn() const;
  HomeTitleView* titleView() const;
  Button* rulesButton() const { return m_rulesButton; }
  ImageView* arrowsRunLeftImageView() const;
  ImageView* arrowsRunRightImageView() const;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void initializeData();
  void initializeViews();
  void setRightBarItems();
  void decorateCell(HomeADCollectionViewCell* cell, const HomeADListItem& ad);
  void openDetail(int index);
  void moveCarouselTo(double y, std::function<void()> done);

  bool m_collectionMode = false;
  HomeADPager* m_pager;
  HomeShakeWiring* m_shake;
  HomeGuideSteps* m_guide;
  HomeRedEnvelopes* m_redEnvelopes;
  HomeCollectionTitle* m_title;
  View* m_announcementBackground = nullptr;
  AnnouncementView* m_announcement = nullptr;
  Button* m_rulesButton = nullptr;
};
