#include "home/HomeADListViewController.h"

#include <QAction>
#include <QKeyEvent>
#include <QMetaObject>
#include <utility>

#include "api/DealModel.h"
#include "api/HomeADModel.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/FLSideMenu.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/ADTypeChosePopView.h"
#include "home/AlertViewController.h"
#include "home/AnnouncementView.h"
#include "home/HomeADCarousel.h"
#include "home/HomeLog.h"
#include "home/HomeShell.h"
#include "home/HomeTitleView.h"
#include "home/HongBaoOpenView.h"
#include "home/MyCollectView.h"
#include "home/ShakeHost.h"
#include "home/ShakeResultView.h"
#include "home/TipLoginGIFView.h"
#include "home/TipSeeMerchantGIFView.h"
#include "home/TipShakeGIFView.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace {
namespace st {
constexpr double kBarButtonSize = 40;
constexpr double kRulesFontSize = 15;
constexpr double kSideInset = 15;
constexpr double kCarouselTop = 10;
constexpr double kWaveHeight = 150;
constexpr double kWaveGap = 4;
constexpr double kAnnouncementHeight = 20;
constexpr double kArrowWidth = 24;
constexpr double kArrowHeight = 40;
constexpr double kCarouselRadius = 4;
constexpr double kArrowCycle = 1;
}  // namespace st

// The kind names the ad and shop detail screen takes with the id.
const QString kAdvDetailIdentify = QStringLiteral("kAdvDetailIdentify");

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

const QString HomeADListViewController::kPageCount = QString::number(0x7FFF);
const QString HomeADListViewController::kCollectedText = QStringLiteral("已收藏");
const QString HomeADListViewController::kNotCollectedText = QStringLiteral("未收藏");
const QString HomeADListViewController::kLoginNeededText =
    QStringLiteral("使用该功能需要登陆用户,请点击确定注册账号或进入登陆!");
const QString HomeADListViewController::kLastPageText = QStringLiteral("已经是最后一页了!");

struct HomeADListViewController::EarlyList {
  QString key;  // HomeADModel::listQueryKey() when it was sent
  bool answered = false;
  QList<HomeADListItem> items;
  QString msg;
  bool ok = false;
  HomeADModel::AdListBlock taker;  // the load waiting for the reply
};

HomeADListViewController::HomeADListViewController() : m_shakeHost(new ShakeHost(this)) {
  // The first load asks for this list (all types, the mode of now): asked at
  // once, the server answers while the views are being built.
  auto early = std::make_shared<EarlyList>();
  early->key =
      HomeADModel::listQueryKey(HomeShell::shared().isCollectionMode(), kPageCount, QString());
  queryList([early](const QList<HomeADListItem>& items, const QString& msg, bool ok) {
    if (early->taker) {
      std::exchange(early->taker, {})(items, msg, ok);
      return;
    }
    early->answered = true;
    early->items = items;
    early->msg = msg;
    early->ok = ok;
  });
  m_earlyList = early;
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, kFLNotificationForRootViewShow,
                     [this](const Notification&) { showRootEvent(); });
  center.addObserver(this, kFLNotificationForGIFViewShow,
                     [this](const Notification&) { manageGIFViewShow(); });
  center.addObserver(this, kFLNotificationForGIFViewDismiss,
                     [this](const Notification&) { manageGIFViewDismiss(); });
}

HomeADListViewController::~HomeADListViewController() {
  NotificationCenter::defaultCenter().removeObserver(this);
  // The chooser is kept between showings; it may be on the front window now.
  delete m_chooser;
}

void HomeADListViewController::viewDidLoad() {
  m_collectionMode = HomeShell::shared().isCollectionMode();
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setViewShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setHomeLeftBarItem(this);
  setRightBarItems();
  initializeData();
  initializeViews();
  updateADListData();
}

void HomeADListViewController::setRightBarItems() {
  auto* button = new Button(QRectF(0, 0, st::kBarButtonSize, st::kBarButtonSize));
  if (m_collectionMode) {
    button->setImage(Image::named("iconfont-icon01"));
    button->addAction([this](Button*) { HomeButAction(); });
  } else {
    button->setBackgroundImage(Image::named("home_ad_scan"));
    button->addAction([this](Button*) { showScan(); });
  }
  // The rules button, left of the mode's button.
  m_rulesButton = new Button(QRectF(0, 0, st::kBarButtonSize, st::kBarButtonSize));
  m_rulesButton->setTitle(QStringLiteral("规则"));
  m_rulesButton->setTitleColor(Qt::white);
  m_rulesButton->setFont(Fonts::system(st::kRulesFontSize));
  m_rulesButton->addAction([this](Button*) { regulationButAction(); });
  navigationItem()->setRightBarButtonItems({button, m_rulesButton});
}

void HomeADListViewController::initializeData() {
  m_adListArray.clear();
  m_shakedADList.clear();
  m_hongbaoOpendADList.clear();
  m_isLoading = false;
  m_prizeTypeID = QString();
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, kFLNotificationForUserAreaIDChanged,
                     [this](const Notification&) { updateADListData(); });
  center.addObserver(this, kFLNotificationForAnnouncementCome,
                     [this](const Notification& n) { announcementCome(n.userInfo); });
}

void HomeADListViewController::initializeViews() {
  View* root = view();
  const double w = root->bounds().width();
  const double h = root->bounds().height();

  // Title view of the mode; its button opens the type chooser.
  m_titleView = m_collectionMode ? new MyCollectView : new HomeTitleView;
  QPointer<HomeADListViewController> self(this);
  m_titleView->showADTypeList = [self] {
    if (self) self->showADSort();
  };
  navigationItem()->setTitleView(m_titleView);

  m_waveBackground = new View(QRectF(0, h - st::kWaveHeight, w, st::kWaveHeight));
  root->addSubview(m_waveBackground);
  m_wave = new HomeADBottomWaveView;
  m_wave->delegate = this;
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
  m_carousel->numberOfItems = [this] { return int(m_adListArray.size()); };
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

  m_announcementBackground = new View(QRectF(0, 0, w, st::kAnnouncementHeight));
  root->addSubview(m_announcementBackground);
  m_announcement = new AnnouncementView(m_announcementBackground->bounds());
  m_announcement->setHidden(true);
  m_announcement->setCompleteBlock([self] {
    if (!self) return;
    self->moveCarouselTo(0, [self] {
      if (self) self->m_announcement->setHidden(true);
    });
  });
  m_announcementBackground->addSubview(m_announcement);

  // Desktop stand-ins for shaking the phone: the space bar while the list has
  // the focus, and "摇一摇" in the context menu. Both reach the app's motion
  // handler, which decides whether a shake counts.
  root->installEventFilter(this);
  m_carousel->installEventFilter(this);
  root->setFocusPolicy(Qt::StrongFocus);
  auto* shake = new QAction(QStringLiteral("摇一摇"), root);
  QObject::connect(shake, &QAction::triggered, root, [] { HomeShell::shared().shakeNow(); });
  root->addAction(shake);
  // The rules again in the same menu (the bar has the rules button).
  auto* rules = new QAction(QStringLiteral("摇奖规则"), root);
  QObject::connect(rules, &QAction::triggered, root, [this] { regulationButAction(); });
  root->addAction(rules);
  root->setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool HomeADListViewController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space && !key->isAutoRepeat()) {
      HomeShell::shared().shakeNow();
      return true;
    }
  }
  return BaseViewController::eventFilter(watched, event);
}

void HomeADListViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  NotificationCenter& center = NotificationCenter::defaultCenter();
  for (const char* name : {kFLNotificationShakeEvent, FLLiteralNotifications::kShakeAgainAward})
    center.addObserver(this, QString::fromLatin1(name),
                       [this](const Notification&) { shakeEventHome(); });
}

void HomeADListViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  NotificationCenter& center = NotificationCenter::defaultCenter();
  for (const char* name : {kFLNotificationShakeEvent, FLLiteralNotifications::kShakeAgainAward,
                           FLLiteralNotifications::kTigerEnd, FLLiteralNotifications::kNineEnd})
    center.removeObserver(this, QString::fromLatin1(name));
}

void HomeADListViewController::shakeEventHome() {
  ++m_shakeEvents;
  // The side menu must be closed and the cards loaded.
  if (FLSideMenu* menu = FLSideMenu::current(); menu && menu->sideMode() != SideMode::None) return;
  if (m_adListArray.isEmpty()) return;
  QPointer<HomeADListViewController> self(this);
  if (!UserInfoItem::sharedUser().isLogin()) {
    FLAlertView::showAlertTitle(
        QString(), kLoginNeededText, {QStringLiteral("登录"), QStringLiteral("注册")},
        [self](int index) {
          if (!self) return;
          if (index == 0) {
            HomeShell::shared().login(self);
          } else if (index == 1) {
            if (!Storyboard::hasScreen("Login", "RegisterNav")) {
              HomeShell::shared().missingScreen("Login", "RegisterNav");
              return;
            }
            if (ViewController* reg = Storyboard::instantiate("Login", "RegisterNav"))
              self->presentViewController(reg, true);
          }
        });
    return;
  }
  const int index = qBound(0, m_oldSelectedIndex, int(m_adListArray.size()) - 1);
  const QString advid = m_adListArray.at(index).advid();
  qCInfo(lcHome) << "shaking ad" << advid;
  const bool started = m_shakeHost->startShake(advid, QString(), [self](const QString& event) {
    if (self && event == ShakeResultView::kNextAdv) self->switchToNextAdv();
  });
  if (!started) return;
  if (!m_shakedADList.contains(advid)) {
    m_shakedADList << advid;
    m_carousel->reloadItem(index);
  }
}

void HomeADListViewController::switchToNextAdv() {
  const int next = m_oldSelectedIndex + 1;
  if (next < m_adListArray.size()) {
    const double w = m_carousel->bounds().width();
    m_carousel->setContentOffset(QPointF(next * w, 0), true);
  } else {
    FLAlertView::showAlertTitle(QString(), kLastPageText, {QStringLiteral("确定")});
  }
}

void HomeADListViewController::showRootEvent() {
  // The root is in view again (boot ad closed, menu closed, a shake result
  // gone): shakes count again unless the guide holds them, and the guide
  // shows its next tip. The step moves on when the tip shows.
  FLClient& client = FLClient::currentClient();
  client.setShakeEnable(false);
  const QString step = client.userGuidStepName();
  QPointer<HomeADListViewController> self(this);
  // A pop-up over the root screen (the launch announcement, say) still
  // covers the list: the tip waits until the root is in view again, which
  // closing the pop-up tells, so that the pop-up is never under the tip.
  const bool tipStep = step == kFLUserGuideStep_LeftMenu || step == kFLUserGuideStep_Shake ||
                       step == kFLUserGuideStep_AdvDetail;
  if (tipStep && rootShowsPopup()) {
    qCDebug(lcHome) << "guide tip held: a pop-up covers the root screen";
    return;
  }
  if (step.isEmpty()) {
    client.setShakeEnable(true);
  } else if (step == kFLUserGuideStep_Page) {
    client.setShakeEnable(true);
    client.setUserGuidStepName(kFLUserGuideStep_LeftMenu);
  } else if (step == kFLUserGuideStep_LeftMenu) {
    TipLoginGIFView* tip = TipLoginGIFView::defaultNibView();
    tip->setTip([self] {
      if (self) UIViewControllerFLNavBar::showLeftMenu();
    });
    tip->show();
    client.setUserGuidStepName(kFLUserGuideStep_Shake);
  } else if (step == kFLUserGuideStep_Shake) {
    client.setShakeEnable(true);
    TipShakeGIFView::defaultNibView()->show();
    client.setUserGuidStepName(kFLUserGuideStep_AdvDetail);
  } else if (step == kFLUserGuideStep_AdvDetail) {
    TipSeeMerchantGIFView* tip = TipSeeMerchantGIFView::defaultNibView();
    tip->setSlideCoin([self] {
      if (self) self->mushroomFlyed(self->m_oldSelectedIndex);
    });
    tip->show();
    client.setUserGuidStepName(QString());
  }
}

bool HomeADListViewController::rootShowsPopup() {
  Window* window = isViewLoaded() ? view()->window() : nullptr;
  ViewController* root = window ? window->rootViewController() : nullptr;
  return root && root->popupViewController();
}

void HomeADListViewController::manageGIFViewShow() {
  for (ImageView* arrow : {m_arrowLeft, m_arrowRight})
    if (arrow && !arrow->isHidden()) showArrow(arrow, false);
}

void HomeADListViewController::manageGIFViewDismiss() {
  if (!m_arrowLeft || !m_arrowRight) return;
  m_arrowLeft->setHidden(true);
  m_arrowRight->setHidden(true);
  const int count = int(m_adListArray.size());
  if (count < 2) return;
  if (m_oldSelectedIndex == count - 1) {
    showArrow(m_arrowLeft, false);
    showArrow(m_arrowRight, true);
  } else if (m_oldSelectedIndex == 0) {
    showArrow(m_arrowLeft, true);
    showArrow(m_arrowRight, false);
  }
}

void HomeADListViewController::updateADListData() {
  m_isLoading = true;
  QPointer<HomeADListViewController> self(this);
  auto reply = [self](const QList<HomeADListItem>& items, const QString& msg, bool ok) {
    if (!self) return;
    self->m_isLoading = false;
    self->m_rightRefreshView->rightRefreshScrollViewDataSourceDidFinishedLoading(self->m_carousel);
    if (self->m_refreshBtn) self->m_refreshBtn->dispose();
    self->m_refreshBtn = nullptr;
    if (ok) {
      self->m_adListArray = items;
      MainQueue::main().post([self] {
        if (self) self->afterLoad();
      });
    } else {
      qCInfo(lcHome).noquote() << "ad list not loaded:" << msg;
    }
    if (self->m_adListArray.isEmpty() && !self->m_refreshBtn) {
      auto* button = new RefreshBtnView;
      button->setCenter(self->m_scrollViewBackground->frame().center());
      button->refreshAction = [self] {
        if (self) self->updateADListData();
      };
      self->view()->addSubview(button);
      self->m_refreshBtn = button;
    }
  };
  // The request sent when the screen was made serves the first load, as long
  // as it asked for what this load would (mode, type, user, area, server).
  if (const auto early = std::exchange(m_earlyList, nullptr);
      early && early->key == HomeADModel::listQueryKey(HomeShell::shared().isCollectionMode(),
                                                       kPageCount, m_prizeTypeID)) {
    if (!early->answered)
      early->taker = reply;
    else
      MainQueue::main().post([early, reply] { reply(early->items, early->msg, early->ok); });
    return;
  }
  queryList(reply);
}

void HomeADListViewController::queryList(const HomeADModel::AdListBlock& block) {
  const QString user = UserInfoItem::sharedUser().accountId();
  if (HomeShell::shared().isCollectionMode())
    HomeADModel::sharedModel().queryCollectListWithPagecount(kPageCount, m_prizeTypeID, user,
                                                             block);
  else
    HomeADModel::sharedModel().queryAdvListWithPagecount(kPageCount, m_prizeTypeID, user, block);
}

void HomeADListViewController::afterLoad() {
  if (!m_adListArray.isEmpty())
    UIColorHexBinary::updateDefineGlobalColor(m_adListArray.first().backgroundcolor());
  if (m_adListArray.size() < 2) {
    showArrow(m_arrowLeft, false);
    showArrow(m_arrowRight, false);
  } else {
    showArrow(m_arrowLeft, true);
    showArrow(m_arrowRight, false);
  }
  m_oldSelectedIndex = 0;
  m_carousel->reloadData();
  m_needReload = true;
  m_wave->reloadADBottomWave(int(m_adListArray.size()));
  // A reloaded carousel reports its offset, as a scroll does: resting on the
  // first card it lets the wave follow the pages again.
  carouselDidScroll();
}

void HomeADListViewController::showArrow(ImageView* arrow, bool show) {
  arrow->setHidden(!show);
  if (show)
    arrow->startAnimating();
  else
    arrow->stopAnimating();
}

void HomeADListViewController::configureCell(HomeADCollectionViewCell* cell, int item) {
  if (item < 0 || item >= m_adListArray.size()) return;
  const HomeADListItem& ad = m_adListArray.at(item);
  cell->delegate = this;
  cell->updateHomeADData(ad);
  HomeADListItemView* card = cell->homeADListItemView();
  card->lab()->setText(ad.countAllCollect());
  const bool open = notCollected(ad);
  card->collectLab()->setText(open ? kNotCollectedText : kCollectedText);
  card->collectBut()->setImage(Image::named(open ? "shoucang" : "Yshoucang"));
  cell->setShowShakeTipImage(!m_shakedADList.contains(ad.advid()));
  cell->setShowHongBaoTipImage(!m_hongbaoOpendADList.contains(ad.advid()), ad);
}

void HomeADListViewController::carouselDidScroll() {
  const double w = m_carousel->bounds().width();
  if (w > 0) {
    const int index = int(m_carousel->contentOffset().x() / w);  // toward zero
    if (index == 0) m_needReload = false;
    if (index != m_oldSelectedIndex) {
      m_oldSelectedIndex = index;
      updateADContentViewsIndex(index);
    }
  }
  m_rightRefreshView->rightRefreshScrollViewDidScroll(m_carousel);
}

void HomeADListViewController::updateADContentViewsIndex(int index) {
  const int count = int(m_adListArray.size());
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
    UIColorHexBinary::updateDefineGlobalColor(m_adListArray.at(index).backgroundcolor());
  }
  if (!m_needReload) m_wave->setSelectedItemWithIndex(index, count);
}

void HomeADListViewController::rightRefreshDidTriggerRefresh(RightRefreshView*) {
  updateADListData();
}

void HomeADListViewController::showADSort() {
  if (!m_chooser) {
    m_chooser = new ADTypeChosePopView;
    QPointer<HomeADListViewController> self(this);
    m_chooser->choseTypeBlock = [self](const QString& type) {
      if (!self) return;
      self->m_prizeTypeID = type;
      self->updateADListData();
    };
  }
  m_chooser->setChoseType(m_prizeTypeID);
  m_chooser->show();
}

void HomeADListViewController::CollectBtnClickAction(HomeADCollectionViewCell* cell) {
  const int row = cell->row;
  if (row < 0 || row >= m_adListArray.size()) return;
  const HomeADListItem ad = m_adListArray.at(row);
  m_isLoading = true;
  ProgressHUD::show();
  const QString type = notCollected(ad) ? QStringLiteral("2") : QStringLiteral("1");
  QPointer<HomeADListViewController> self(this);
  const QString advid = ad.advid();
  HomeADModel::sharedModel().queryCollectOrCancelAccountId(
      UserInfoItem::sharedUser().accountId(), type, advid,
      [self, advid](const QVariantMap& reply, const QString& msg, bool ok) {
        if (!self) return;
        // A failed call shows its message as an error, never the success mark.
        const QString text = reply.value(QStringLiteral("message")).toString();
        MainQueue::main().postAfter(kCollectMarkDelay, [ok, text, msg] {
          if (ok)
            ProgressHUD::showSuccessWithStatus(text);
          else
            ProgressHUD::showErrorWithStatus(text.isEmpty() ? msg : text);
        });
        ProgressHUD::dismiss();
        self->m_isLoading = false;
        if (!ok) return;
        // The list may have been reloaded meanwhile: find the ad again.
        for (int i = 0; i < self->m_adListArray.size(); ++i) {
          HomeADListItem& item = self->m_adListArray[i];
          if (item.advid() != advid) continue;
          int count = item.countAllCollect().toInt();
          if (item.accountIsCollect().toInt() != 0) {
            item.setAccountIsCollect(QStringLiteral("0"));
            if (count > 0) --count;
          } else {
            item.setAccountIsCollect(QStringLiteral("1"));
            ++count;
          }
          item.setCountAllCollect(QString::number(count));
          self->m_carousel->reloadItem(i);
          break;
        }
      });
}

void HomeADListViewController::showPrizeMerchant(HomeADCollectionViewCell* cell) {
  openDetail(cell->row);
}

void HomeADListViewController::touchHongBao(HomeADCollectionViewCell* cell) {
  if (!cell || !cell->item()) return;
  if (!HomeShell::shared().login(this)) return;
  // The envelope opened is the tapped card's, whichever card is in view now.
  const QString advid = cell->item()->advid();
  cell->hiddenHongBaoAction();
  ProgressHUD::show();
  QPointer<HomeADListViewController> self(this);
  DealModel::sharedModel().toGetRedEnvelopeWithAdvid(
      advid, [self, advid](const DealModel::RedEnvelope& envelope, const QString& msg,
                           ResultStatus status) {
        ProgressHUD::dismiss();
        if (status) {
          auto* open = new HongBaoOpenView;
          open->setHongBaoType(envelope.hongbaotype);
          open->setPrize(msg);
          open->show();
        } else {
          FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("确定")});
        }
        // A reply that came back (granted or refused) marks the ad for this
        // screen; after a transport failure the envelope is offered again.
        if (!self || !envelope.answered) return;
        if (!self->m_hongbaoOpendADList.contains(advid)) self->m_hongbaoOpendADList << advid;
        for (int i = 0; i < self->m_adListArray.size(); ++i)
          if (self->m_adListArray.at(i).advid() == advid) self->m_carousel->reloadItem(i);
      });
}

void HomeADListViewController::mushroomFlyed(int index) {
  openDetail(index);
}

void HomeADListViewController::openDetail(int index) {
  if (index < 0 || index >= m_adListArray.size()) return;
  if (!Storyboard::hasScreen("SellerDetail", "SellerDetailNav")) {
    HomeShell::shared().missingScreen("SellerDetail", "SellerDetailNav");
    return;
  }
  ViewController* made =
      UIViewControllerFLNavBar::getControllerByStoryboardName("SellerDetail", "SellerDetailNav");
  if (!made) return;
  auto* nav = qobject_cast<NavigationController*>(made);
  ViewController* top = nav ? nav->topViewController() : made;
  // The detail screen declares Q_INVOKABLE setDetailId(QString id, QString identify).
  if (!QMetaObject::invokeMethod(top, "setDetailId",
                                 Q_ARG(QString, m_adListArray.at(index).advid()),
                                 Q_ARG(QString, kAdvDetailIdentify)))
    qCWarning(lcHome) << "the detail screen takes no setDetailId";
  presentViewController(made, true);
}

void HomeADListViewController::announcementCome(const QVariantMap& userInfo) {
  const QString content = userInfo.value(QStringLiteral("content")).toString();
  if (content.isEmpty()) return;
  if (m_announcement->isHidden()) {
    QPointer<HomeADListViewController> self(this);
    moveCarouselTo(kAnnouncementShift, [self] {
      if (self) self->m_announcement->setHidden(false);
    });
  }
  m_announcement->addAnnouncement(content);
}

void HomeADListViewController::moveCarouselTo(double y, std::function<void()> done) {
  QPointer<HomeADCarousel> carousel(m_carousel);
  View::animate(
      kAnnouncementSeconds,
      [carousel, y] {
        if (!carousel) return;
        QRectF f = carousel->frame();
        f.moveTop(y);
        carousel->setFrame(f);
      },
      [done](bool) { done(); });
}

void HomeADListViewController::showScan() {
  if (!HomeShell::shared().login(this)) return;
  // The ad-code screen of the home storyboard, pushed like the segue "ADCode".
  if (!Storyboard::hasScreen("HomeAD", "ADCode")) {
    HomeShell::shared().missingScreen("HomeAD", "ADCode");
    return;
  }
  if (NavigationController* nav = navigationController())
    if (ViewController* code = Storyboard::instantiate("HomeAD", "ADCode"))
      nav->pushViewController(code, true);
}

void HomeADListViewController::HomeButAction() {
  qCDebug(lcHome) << "返回主页";
}

void HomeADListViewController::regulationButAction() {
  presentPopupViewController(new AlertViewController, PopupTransition::Fade);
}
