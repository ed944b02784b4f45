/*
 * Runs the home ad screen by wiring parts that do most of the work: the pager loads and shows the
 * ads, and the shake wiring, guide steps, red envelopes and title each handle their own area. The
 * constructor joins their callbacks to the screen. viewDidLoad then reads the mode, makes the bar
 * buttons, registers observers, builds the views and starts the first load, in that order, because
 * the load uses the pager's views. Appearing starts shake listening and disappearing stops it.
 * Collecting and opening a detail both look up the pager's ads by index after a bounds check.
 */
#include "home/HomeADListViewController.h"

#include <QAction>
#include <QKeyEvent>
#include <QMetaObject>

#include "api/HomeADModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/SignedInUserWatch.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLNavBar.h"
#include "home/AlertViewController.h"
#include "home/AnnouncementView.h"
#include "home/HomeADCarousel.h"
#include "home/HomeADPager.h"
#include "home/HomeCollectionTitle.h"
#include "home/HomeGuideSteps.h"
#include "home/HomeLog.h"
#include "home/HomeRedEnvelopes.h"
#include "home/HomeShakeWiring.h"
#include "home/HomeShell.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"

namespace {
namespace st {
constexpr double kBarButtonSize = 40;
constexpr double kRulesFontSize = 15;
constexpr double kAnnouncementHeight = 20;
}  // namespace st

// The kind names the ad and shop detail screen takes with the id.
const QString kAdvDetailIdentify = QStringLiteral("kAdvDetailIdentify");

// Only the exact text "0" counts as not collected; any other value, empty included, counts as
// collected.
bool notCollected(const HomeADListItem& item) {
  return item.accountIsCollect() == QLatin1String("0");
}
}  // namespace

const QString& HomeADListViewController::kPageCount = HomeADPager::kPageCount;
const QString& HomeADListViewController::kCollectedText = HomeADPager::kCollectedText;
const QString& HomeADListViewController::kNotCollectedText = HomeADPager::kNotCollectedText;
const QString& HomeADListViewController::kLoginNeededText = HomeShakeWiring::kLoginNeededText;
const QString& HomeADListViewController::kLastPageText = HomeADPager::kLastPageText;

// Members are built in declaration order, so the pager exists before the shake wiring, guide steps
// and red envelopes that take it; the pager is parented to this controller.
HomeADListViewController::HomeADListViewController()
    : m_pager(new HomeADPager(this)),
      m_shake(new HomeShakeWiring(this, m_pager)),
      m_guide(new HomeGuideSteps(this, m_pager)),
      m_redEnvelopes(new HomeRedEnvelopes(this, m_pager)),
      m_title(new HomeCollectionTitle(this)) {
  // The guide's detail step opens the card the pager has selected at that moment.
  m_guide->openDetailInView = [this] { mushroomFlyed(m_pager->selectedIndex()); };
  m_pager->decorateCell = [this](HomeADCollectionViewCell* cell, const HomeADListItem& ad) {
    decorateCell(cell, ad);
  };
  m_pager->signIn = [this] { HomeShell::shared().login(this); };
  m_title->currentType = [this] { return m_pager->typeId(); };
  // A chosen type is stored on the pager before the reload, so the load asks for that type.
  m_title->typeChosen = [this](const QString& type) {
    m_pager->setTypeId(type);
    updateADListData();
  };
}

HomeADListViewController::~HomeADListViewController() {
  // Drops the notification blocks registered in initializeData, which capture this.
  NotificationCenter::defaultCenter().removeObserver(this);
}

void HomeADListViewController::viewDidLoad() {
  // Read once here: the bar button and the title view are built for this mode.
  m_collectionMode = HomeShell::shared().isCollectionMode();
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setViewShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setHomeLeftBarItem(this);
  setRightBarItems();
  initializeData();
  initializeViews();
  // Runs last, because the load touches the carousel and refresh views that initializeViews
  // creates.
  updateADListData();
}

void HomeADListViewController::setRightBarItems() {
  auto* button = new Button(QRectF(0, 0, st::kBarButtonSize, st::kBarButtonSize));
  // The collection mode's button calls HomeButAction; the ad mode's button opens the ad-code
  // scanner.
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
  NotificationCenter& center = NotificationCenter::defaultCenter();
  // A change of area reloads the list, since the ads depend on it.
  center.addObserver(this, kFLNotificationForUserAreaIDChanged,
                     [this](const Notification&) { updateADListData(); });
  center.addObserver(this, kFLNotificationForAnnouncementCome, [this](const Notification& n) {
    announcementCome(PushAnnouncement::fromPayload(n.userInfo));
  });
  // What is collected and which red envelopes are open belong to the user;
  // a guest has collected nothing.
  SignedInUserWatch::observe(this, [this] {
    // The opened envelopes are forgotten before the reload, so the new user's cards are decorated
    // from their own state.
    m_redEnvelopes->forgetOpened();
    updateADListData();
  });
}

void HomeADListViewController::initializeViews() {
  View* root = view();
  // Title view of the mode; its button opens the type chooser.
  m_title->install(navigationItem(), m_collectionMode);
  m_pager->buildViews(root, this);

  // The announcement and animation callbacks check this guard and do nothing once the controller
  // is gone.
  QPointer<HomeADListViewController> self(this);
  m_announcementBackground =
      new View(QRectF(0, 0, root->bounds().width(), st::kAnnouncementHeight));
  root->addSubview(m_announcementBackground);
  m_announcement = new AnnouncementView(m_announcementBackground->bounds());
  m_announcement->setHidden(true);
  // When the bar has shown everything, the carousel slides back to y 0 and only then is the bar
  // hidden.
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
  m_pager->carousel()->installEventFilter(this);
  // StrongFocus lets the root take keyboard focus, so the space bar reaches eventFilter.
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
    // Auto-repeat is ignored, so holding the space bar gives one shake; returning true keeps the
    // key from going further.
    if (key->key() == Qt::Key_Space && !key->isAutoRepeat()) {
      HomeShell::shared().shakeNow();
      return true;
    }
  }
  return BaseViewController::eventFilter(watched, event);
}

void HomeADListViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Shake listening runs only while the screen is in sight; viewWillDisappear stops it.
  m_shake->startListening();
}

void HomeADListViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  m_shake->stopListening();
  m_guide->screenLeft();
}

void HomeADListViewController::decorateCell(HomeADCollectionViewCell* cell,
                                            const HomeADListItem& ad) {
  cell->delegate = this;
  // The shake tip shows on ads not yet shaken, and the envelope tip on ads whose envelope is not
  // yet opened.
  cell->setShowShakeTipImage(!m_shake->shakedADList().contains(ad.advid()));
  cell->setShowHongBaoTipImage(!m_redEnvelopes->openedADList().contains(ad.advid()), ad);
}

void HomeADListViewController::updateADListData() {
  m_pager->load();
}

void HomeADListViewController::updateADContentViewsIndex(int index) {
  m_pager->updateContentViewsIndex(index);
}

void HomeADListViewController::showADSort() {
  m_title->showADSort();
}

void HomeADListViewController::shakeEventHome() {
  m_shake->shakeEventHome();
}

void HomeADListViewController::switchToNextAdv() {
  m_pager->switchToNext();
}

void HomeADListViewController::showRootEvent() {
  m_guide->showRootEvent();
}

bool HomeADListViewController::rootShowsPopup() {
  return m_guide->rootShowsPopup();
}

void HomeADListViewController::manageGIFViewShow() {
  m_guide->manageGIFViewShow();
}

void HomeADListViewController::manageGIFViewDismiss() {
  m_guide->manageGIFViewDismiss();
}

void HomeADListViewController::touchHongBao(HomeADCollectionViewCell* cell) {
  m_redEnvelopes->touchHongBao(cell);
}

const QStringList& HomeADListViewController::hongbaoOpendADList() const {
  return m_redEnvelopes->openedADList();
}

ShakeHost* HomeADListViewController::shakeHost() const {
  return m_shake->shakeHost();
}

QStringList HomeADListViewController::shakedADList() const {
  return m_shake->shakedADList();
}

int HomeADListViewController::shakeEventCount() const {
  return m_shake->shakeEventCount();
}

const QList<HomeADListItem>& HomeADListViewController::adListArray() const {
  return m_pager->ads();
}

int HomeADListViewController::oldSelectedIndex() const {
  return m_pager->selectedIndex();
}

QString HomeADListViewController::prizeTypeID() const {
  return m_pager->typeId();
}

bool HomeADListViewController::isLoading() const {
  return m_pager->isLoading();
}

bool HomeADListViewController::needReload() const {
  return m_pager->needReload();
}

HomeADCarousel* HomeADListViewController::adCollectionView() const {
  return m_pager->carousel();
}

HomeADBottomWaveView* HomeADListViewController::adBottomWave() const {
  return m_pager->wave();
}

ADTypeChosePopView* HomeADListViewController::adTypeChosePopView() const {
  return m_title->chooser();
}

RefreshBtnView* HomeADListViewController::refreshBtn() const {
  return m_pager->refreshBtn();
}

HomeTitleView* HomeADListViewController::titleView() const {
  return m_title->titleView();
}

ImageView* HomeADListViewController::arrowsRunLeftImageView() const {
  return m_pager->leftArrow();
}

ImageView* HomeADListViewController::arrowsRunRightImageView() const {
  return m_pager->rightArrow();
}

void HomeADListViewController::CollectBtnClickAction(HomeADCollectionViewCell* cell) {
  const int row = cell->row;
  const QList<HomeADListItem>& ads = m_pager->ads();
  // The cell's row can be outside the current list, for example after a reload.
  if (row < 0 || row >= ads.size()) return;
  // Collecting is a signed-in account's.
  if (!HomeShell::shared().login(this)) return;
  // Copied so that the advid and state do not depend on the pager's list, which a reload may
  // replace before the reply.
  const HomeADListItem ad = ads.at(row);
  m_pager->setLoading(true);
  ProgressHUD::show();
  // "2" is sent for an ad not yet collected and "1" for one already collected.
  const QString type = notCollected(ad) ? QStringLiteral("2") : QStringLiteral("1");
  QPointer<HomeADListViewController> self(this);
  const QString advid = ad.advid();
  HomeADModel::sharedModel().queryCollectOrCancelAccountId(
      UserInfoItem::sharedUser().accountId(), type, advid,
      [self, advid](const QString& text, ResultStatus status) {
        if (!self) return;
        // A failed call shows its message as an error, never the success mark.
        const bool ok = status;
        // The mark is posted kCollectMarkDelay (0.2 s) later, while the dismiss below runs now, so
        // the dismiss does not take the mark away.
        MainQueue::main().postAfter(kCollectMarkDelay, [ok, text] {
          if (ok)
            ProgressHUD::showSuccessWithStatus(text);
          else
            ProgressHUD::showErrorWithStatus(text);
        });
        ProgressHUD::dismiss();
        self->m_pager->setLoading(false);
        // The toggle goes by advid and only on success; the pager finds the ad again in whatever
        // list it holds.
        if (ok) self->m_pager->toggleCollected(advid);
      });
}

void HomeADListViewController::showPrizeMerchant(HomeADCollectionViewCell* cell) {
  openDetail(cell->row);
}

void HomeADListViewController::mushroomFlyed(int index) {
  openDetail(index);
}

void HomeADListViewController::openDetail(int index) {
  const QList<HomeADListItem>& ads = m_pager->ads();
  // An out-of-range index opens nothing.
  if (index < 0 || index >= ads.size()) return;
  if (!Storyboard::hasScreen("SellerDetail", "SellerDetailNav")) {
    HomeShell::shared().missingScreen("SellerDetail", "SellerDetailNav");
    return;
  }
  ViewController* made =
      UIViewControllerFLNavBar::getControllerByStoryboardName("SellerDetail", "SellerDetailNav");
  if (!made) return;
  auto* nav = qobject_cast<NavigationController*>(made);
  // The id goes to the navigation controller's top screen, or to the made screen itself when it is
  // not a navigation controller.
  ViewController* top = nav ? nav->topViewController() : made;
  // The detail screen declares Q_INVOKABLE setDetailId(QString id, QString identify).
  if (!QMetaObject::invokeMethod(top, "setDetailId", Q_ARG(QString, ads.at(index).advid()),
                                 Q_ARG(QString, kAdvDetailIdentify)))
    qCWarning(lcHome) << "the detail screen takes no setDetailId";
  // It is presented even when setDetailId could not be called; only a warning is logged.
  presentViewController(made, true);
}

void HomeADListViewController::announcementCome(const PushAnnouncement& announcement) {
  const QString& content = announcement.content;
  // An announcement with empty content is ignored.
  if (content.isEmpty()) return;
  // Only the first announcement while the bar is hidden slides the carousel down by
  // kAnnouncementShift (20) and then shows the bar; later ones are queued on the visible bar.
  if (m_announcement->isHidden()) {
    QPointer<HomeADListViewController> self(this);
    moveCarouselTo(kAnnouncementShift, [self] {
      if (self) self->m_announcement->setHidden(false);
    });
  }
  // Added at once, even while the slide is still running.
  m_announcement->addAnnouncement(content);
}

void HomeADListViewController::moveCarouselTo(double y, std::function<void()> done) {
  QPointer<HomeADCarousel> carousel(m_pager->carousel());
  // Only the carousel's top moves; its x and size stay. done runs whether or not the animation
  // finished.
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
  // Scanning needs a signed-in user.
  if (!HomeShell::shared().login(this)) return;
  // The ad-code screen of the home storyboard, pushed like the segue "ADCode".
  if (!Storyboard::hasScreen("HomeAD", "ADCode")) {
    HomeShell::shared().missingScreen("HomeAD", "ADCode");
    return;
  }
  // Nothing is pushed without a navigation controller or if the screen cannot be made.
  if (NavigationController* nav = navigationController())
    if (ViewController* code = Storyboard::instantiate("HomeAD", "ADCode"))
      nav->pushViewController(code, true);
}

void HomeADListViewController::HomeButAction() {
  // Only logs; the collection mode's button has no other effect.
  qCDebug(lcHome) << "返回主页";
}

void HomeADListViewController::regulationButAction() {
  // Each tap presents a new rules alert with a fade.
  presentPopupViewController(new AlertViewController, PopupTransition::Fade);
}
