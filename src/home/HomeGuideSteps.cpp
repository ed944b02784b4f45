#include "home/HomeGuideSteps.h"

#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLNavBar.h"
#include "home/HomeADPager.h"
#include "home/HomeLog.h"
#include "home/TipLoginGIFView.h"
#include "home/TipSeeMerchantGIFView.h"
#include "home/TipShakeGIFView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

HomeGuideSteps::HomeGuideSteps(ViewController* screen, HomeADPager* pager)
    : QObject(screen), m_screen(screen), m_pager(pager) {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, kFLNotificationForRootViewShow,
                     [this](const Notification&) { showRootEvent(); });
  center.addObserver(this, kFLNotificationForGIFViewShow,
                     [this](const Notification&) { manageGIFViewShow(); });
  center.addObserver(this, kFLNotificationForGIFViewDismiss,
                     [this](const Notification&) { manageGIFViewDismiss(); });
}

HomeGuideSteps::~HomeGuideSteps() {
  NotificationCenter::defaultCenter().removeObserver(this);
  screenLeft();
}

bool HomeGuideSteps::screenShown() const {
  return m_screen && m_screen->isVisible();
}

void HomeGuideSteps::screenLeft() {
  if (m_tip) m_tip->dismissnow();
  m_tip = nullptr;
}

void HomeGuideSteps::showTip(TipGIFView* tip) {
  m_tip = tip;
  tip->show();
}

void HomeGuideSteps::showRootEvent() {
  // The root is in view again (boot ad closed, menu closed, a shake result
  // gone): shakes count again unless the guide holds them, and the guide
  // shows its next tip. The step moves on when the tip shows. A list that
  // is not the screen in view (replaced at the menu's root, or covered by a
  // screen over it) is not the one coming into view.
  if (!screenShown()) {
    qCDebug(lcHome) << "root shown, but the home list is not in view";
    return;
  }
  FLClient& client = FLClient::currentClient();
  client.setShakeEnable(false);
  const QString step = client.userGuidStepName();
  QPointer<HomeGuideSteps> self(this);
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
    showTip(tip);
    client.setUserGuidStepName(kFLUserGuideStep_Shake);
  } else if (step == kFLUserGuideStep_Shake) {
    client.setShakeEnable(true);
    showTip(TipShakeGIFView::defaultNibView());
    client.setUserGuidStepName(kFLUserGuideStep_AdvDetail);
  } else if (step == kFLUserGuideStep_AdvDetail) {
    TipSeeMerchantGIFView* tip = TipSeeMerchantGIFView::defaultNibView();
    tip->setSlideCoin([self] {
      if (self && self->openDetailInView) self->openDetailInView();
    });
    showTip(tip);
    client.setUserGuidStepName(QString());
  }
}

bool HomeGuideSteps::rootShowsPopup() const {
  Window* window = m_screen && m_screen->isViewLoaded() ? m_screen->view()->window() : nullptr;
  ViewController* root = window ? window->rootViewController() : nullptr;
  return root && root->popupViewController();
}

void HomeGuideSteps::manageGIFViewShow() {
  m_pager->hideArrows();
}

void HomeGuideSteps::manageGIFViewDismiss() {
  m_pager->restoreArrows();
}
