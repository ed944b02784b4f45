/*
 * Shows the boot ad and fetches the next one. BootAdOptions fetches the next ad when it is
 * constructed, stores its dictionary in user defaults and starts caching its image. show()
 * rebuilds the stored ad and creates a BootAdvertising view on the front window only when that
 * image is already cached; otherwise it marks the ad closed and posts the root-view-show and
 * ad-closed notifications at once. The view shows the image, reveals its buttons and closes
 * through removeSelf, which zooms and fades it, then disposes it, marks the ad closed and posts
 * root-view-show.
 */
#include "app/BootAdvertising.h"

#include <QPointer>
#include <QUrl>

#include "api/BootAdvertisingAPI.h"
#include "app/AppLog.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIButtonColorButton.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
// The two buttons sit 60 points above the bottom, 10 points from their side.
constexpr QSizeF kButton{90, 25};
constexpr double kButtonSideInset = 10;
constexpr double kButtonBottom = 60;
constexpr double kButtonCornerRadius = 12.5;
constexpr double kButtonFontSize = 15;
// The closing zoom.
constexpr double kCloseScale = 1.5;
}  // namespace st
}  // namespace

BootAdvertising::BootAdvertising() : View(Screen::bounds()) {
  setBackgroundColor(Qt::white);
  // Marks the ad as open before the view appears; removeSelf's completion sets it back to closed.
  FLClient::currentClient().setBootAdvClosed(false);
  m_adImage = new ImageView(bounds());
  m_adImage->setContentMode(ImageView::ScaleAspectFill);
  addSubview(m_adImage);

  const double w = Screen::width();
  const double h = Screen::height();
  const QColor background = UIColorHexBinary::bootAdButtonColor();
  const QColor titleColor = UIColorHexBinary::bootAdButtonTitleColor();
  const QFont font = Fonts::named("Arial", st::kButtonFontSize);
  // Both buttons share this top edge. With a 320×568 screen, y is 508 and the shake button's left
  // edge is 320 − 10 − 90 = 220, so its right edge sits 10 points from the side.
  const double y = h - st::kButtonBottom;
  m_intoShakeButton = UIButtonColorButton::buttonWith(
      QRectF(QPointF(w - st::kButtonSideInset - st::kButton.width(), y), st::kButton),
      st::kButtonCornerRadius, background, QStringLiteral("马上摇奖"), titleColor, font);
  m_intoShakeButton->addAction([this](Button*) { intoShakeButtonPressed(); });
  m_intoShakeButton->setHidden(true);
  addSubview(m_intoShakeButton);
  m_outLinkButton = UIButtonColorButton::buttonWith(
      QRectF(QPointF(st::kButtonSideInset, y), st::kButton), st::kButtonCornerRadius, background,
      QStringLiteral("点击下载"), titleColor, font);
  m_outLinkButton->addAction([this](Button*) { outLinkButtonPressed(); });
  m_outLinkButton->setHidden(true);
  addSubview(m_outLinkButton);
}

BootAdvertising::~BootAdvertising() {
  // Closing takes the buttons off the view; they are still ours to delete.
  for (Button* button : {m_intoShakeButton, m_outLinkButton}) {
    if (!button->superview()) delete button;
  }
}

void BootAdvertising::setADData(const BootAdvertisingModel& ad) {
  m_advertisingModel = ad;
  updateData();
  QPointer<BootAdvertising> self(this);
  // The callback checks the QPointer, so it is skipped for a view that its closing animation has
  // already deleted.
  MainQueue::main().postAfter(kTimeOutGuard, [self] {
    if (self) self->timeOutCounter();
  });
}

void BootAdvertising::updateData() {
  m_netWorkTimeOut = false;
  const int mode = m_advertisingModel.showMode();
  // Mode 0 closes at once without loading the image. Mode 1 schedules its own close after
  // showSeconds. Any other mode schedules no timed close.
  if (mode == 0) {
    removeSelf();
    return;
  }
  if (mode == 1) {
    QPointer<BootAdvertising> self(this);
    MainQueue::main().postAfter(m_advertisingModel.showSeconds(), [self] {
      if (self) self->removeSelf();
    });
  }
  m_adImage->setImageWithURL(QUrl(m_advertisingModel.adImagePath()));
  m_intoShakeButton->setHidden(false);
  // The download button appears only when the ad carries a link.
  m_outLinkButton->setHidden(m_advertisingModel.outlinkurl().isEmpty());
}

void BootAdvertising::timeOutCounter() {
  if (m_netWorkTimeOut) removeSelf();
}

void BootAdvertising::intoShakeButtonPressed() {
  removeSelf();
}

void BootAdvertising::outLinkButtonPressed() {
  // The link comes from the server: only web and phone links are opened.
  if (!UrlOpener::open(QUrl(m_advertisingModel.outlinkurl())))
    qCWarning(lcApp) << "boot ad: its link was not opened";
  removeSelf();
}

void BootAdvertising::removeSelf() {
  // Buttons, the mode-1 timer and the guard can all reach this method. Only the first call posts
  // ad-closed and starts the animation.
  if (m_isRemoveSelf) return;
  NotificationCenter::defaultCenter().post(kFLNotificationForRootADClosed);
  m_isRemoveSelf = true;
  // After removal the buttons have no superview, so the destructor deletes them.
  m_intoShakeButton->removeFromSuperview();
  m_outLinkButton->removeFromSuperview();
  QPointer<BootAdvertising> self(this);
  View::animate(
      kCloseDuration,
      [this] {
        setTransform(QTransform::fromScale(st::kCloseScale, st::kCloseScale));
        setAlpha(0);
      },
      [self](bool) {
        if (self) self->dispose();
        FLClient::currentClient().setBootAdvClosed(true);
        NotificationCenter::defaultCenter().post(kFLNotificationForRootViewShow);
      });
}

BootAdOptions::BootAdOptions() {
  updaBootAD();
}

void BootAdOptions::updaBootAD() {
  QPointer<BootAdOptions> self(this);
  BootAdvertisingAPI().bootWelcom(Screen::height(), [self](const BootAdvertisingModel& ad,
                                                           const QString&, ResultStatus status) {
    // A failed fetch, or an options object that no longer exists, leaves the previously stored ad
    // untouched.
    if (!status || !self) return;
    // Kept as the server's dictionary, read back at the next launch.
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set(kUserDefaultsBootAd, ad.getDictionaryByAttributes());
    defaults.synchronize();
    const QUrl image(ad.adImagePath());
    // An ad with no image, or one whose image is already cached, skips the download.
    if (image.isEmpty() || ImageLoader::shared().isCached(image)) return;
    // Cached for the next launch; nothing waits for it.
    ImageLoader::shared().load(image, [](const Image&) {});
  });
}

BootAdvertising* BootAdOptions::show() {
  const BootAdvertisingModel ad = BootAdvertisingModel::initWithDataDic(
      UserDefaults::standard().dictionary(kUserDefaultsBootAd));
  const QUrl image(ad.adImagePath());
  // The view is created only for an ad whose image is already cached.
  if (!image.isEmpty() && ImageLoader::shared().isCached(image)) {
    auto* view = new BootAdvertising;
    view->setADData(ad);
    if (!UIWindowFrontWindow::AddViewToFront(view)) {
      // Not shown: the front window would have owned it, so it is freed.
      qCWarning(lcApp) << "boot ad: no window to show it on";
      return nullptr;
    }
    return view;
  }
  // With no ad to show, the same flag and notifications as a finished close are sent at once, so
  // the root screen does not wait.
  FLClient::currentClient().setBootAdvClosed(true);
  NotificationCenter::defaultCenter().post(kFLNotificationForRootViewShow);
  NotificationCenter::defaultCenter().post(kFLNotificationForRootADClosed);
  return nullptr;
}
