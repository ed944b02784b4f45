/*
 * Shake room for one ad reached through a shake code. viewDidLoad builds the ad card above the
 * bottom wave and fetches the ad by m_advid, which must be set before the view loads. While the
 * room is visible, the two shake notifications start a shake through the ShakeHost. A next-ad
 * result leads back to code entry, and the wave or the card's up action pushes the seller detail
 * screen. Callbacks hold a QPointer to the controller so they do nothing once it is gone.
 */
#include "home/ADCodeActivityViewController.h"

#include <QPointer>

#include "api/HomeADModel.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "home/HomeADListItemView.h"
#include "home/HomeLog.h"
#include "home/HomeShell.h"
#include "home/SellerDetailViewController.h"
#include "home/ShakeHost.h"
#include "home/ShakeResultView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace st {
constexpr double kCardInset = 15;
constexpr double kCardTop = 20;
constexpr double kCardCorner = 4;
}  // namespace st

const QString ADCodeActivityViewController::kStoryboard = QStringLiteral("HomeAD");
const QString ADCodeActivityViewController::kIdentifier = QStringLiteral("ADCodeActivity");
const QString ADCodeActivityViewController::kReenterText = QStringLiteral("请重新输入摇奖码!");

ADCodeActivityViewController::ADCodeActivityViewController() : m_host(new ShakeHost(this)) {}

// Also removes observers here, in case the controller is destroyed without viewWillDisappear
// running.
ADCodeActivityViewController::~ADCodeActivityViewController() {
  NotificationCenter::defaultCenter().removeObserver(this);
}

void ADCodeActivityViewController::viewDidLoad() {
  setTitle(QStringLiteral("摇奖码房间"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setViewShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  const QRectF b = view()->bounds();

  // The wave strip sits flush with the bottom of the view, HomeADBottomWaveView::kHeight high.
  m_waveBackground = new View(QRectF(0, b.height() - HomeADBottomWaveView::kHeight, b.width(),
                                     HomeADBottomWaveView::kHeight));
  // The card fills the space between kCardTop and 10 points above the wave. For example, a wave
  // top at 480 gives 480 − 20 − 10 = 450.
  const double cardHeight = m_waveBackground->frame().top() - st::kCardTop - 10;
  m_adItemBackgroundView =
      new View(QRectF(st::kCardInset, st::kCardTop, b.width() - 2 * st::kCardInset, cardHeight));
  m_adItemBackgroundView->setCornerRadius(st::kCardCorner);
  m_adItemBackgroundView->setClipsToBounds(true);
  view()->addSubview(m_adItemBackgroundView);
  view()->addSubview(m_waveBackground);

  m_card = new HomeADListItemView(m_adItemBackgroundView->bounds());
  QPointer<ADCodeActivityViewController> self(this);
  // The card's up action opens the detail screen through the same path the wave delegate uses.
  m_card->setUpBlock([self] {
    if (self) self->mushroomFlyed(0);
  });
  m_adItemBackgroundView->addSubview(m_card);

  m_wave = new HomeADBottomWaveView;
  m_wave->delegate = this;
  const QSizeF size = m_wave->frame().size();
  m_wave->setFrame(QRectF(QPointF(0, m_waveBackground->bounds().height() - size.height()), size));
  m_waveBackground->addSubview(m_wave);
  m_wave->setSelectedItemWithIndex(4, 1);

  // Stays true until the ad query replies, whether it succeeds or fails.
  m_loading = true;
  HomeADModel::sharedModel().queryAdvbyIdWithAdvid(
      m_advid, [self](const HomeADListItem& ad, const QString& msg, ResultStatus status) {
        if (!self) return;
        self->m_loading = false;
        // On failure the alert's button leaves the room, since there is no ad to show.
        if (!status) {
          FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("确定")},
                                      [self](int) {
                                        if (self) UIViewControllerFLNavBar::backAction(self);
                                      });
          return;
        }
        // The card is handed a pointer to the controller's stored copy, not to the reply's
        // argument.
        self->m_adModel = ad;
        self->m_card->updateCodeADData(&*self->m_adModel);
      });
}

void ADCodeActivityViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Shakes are on as soon as the room shows (the code entry required sign-in).
  FLClient::currentClient().setShakeEnable(true);
  // Both notifications capture the raw this, relying on the removal in viewWillDisappear and the
  // destructor. Each appearance registers again after the previous disappearance removed them.
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(kFLNotificationShakeEvent),
                     [this](const Notification&) { shakeEvent(); });
  center.addObserver(this, QString::fromLatin1(FLLiteralNotifications::kShakeAgainAward),
                     [this](const Notification&) { shakeEvent(); });
}

void ADCodeActivityViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  NotificationCenter::defaultCenter().removeObserver(this);
}

void ADCodeActivityViewController::shakeEvent() {
  QPointer<ADCodeActivityViewController> self(this);
  // Only the next-ad event is handled; the shake host deals with any other outcome.
  m_host->startShake(m_advid, QString(), [self](const QString& event) {
    if (self && event == ShakeResultView::kNextAdv) self->switchToNextAdv();
  });
}

void ADCodeActivityViewController::switchToNextAdv() {
  QPointer<ADCodeActivityViewController> self(this);
  // Any button of the alert pops back to the code entry screen.
  FLAlertView::showAlertTitle(QString(), kReenterText, {QStringLiteral("确定")}, [self](int) {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
}

void ADCodeActivityViewController::mushroomFlyed(int) {
  ViewController* made = Storyboard::instantiate(SellerDetailViewController::kStoryboard,
                                                 SellerDetailViewController::kIdentifier);
  auto* detail = qobject_cast<SellerDetailViewController*>(made);
  // The storyboard may return a different class; it is deleted and reported rather than pushed.
  if (!detail) {
    delete made;
    HomeShell::shared().missingScreen(SellerDetailViewController::kStoryboard,
                                      SellerDetailViewController::kIdentifier);
    return;
  }
  detail->setDetailId(m_advid, SellerDetailViewController::kAdvDetailIdentify);
  // Without a navigation controller the detail screen is never shown, so it is scheduled for
  // deletion.
  if (NavigationController* nav = navigationController())
    nav->pushViewController(detail, true);
  else
    detail->deleteLater();
}
