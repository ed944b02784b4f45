/*
 * Turns shake notifications into a shake of the card in view. Each notification runs
 * shakeEventHome, which counts it and checks the side menu, the loaded cards and the signed-in
 * user. It then starts the shake host on the selected ad. startListening and stopListening bracket
 * the time the list is in sight, and the destructor drops whatever observers remain.
 */
#include "home/HomeShakeWiring.h"

#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLSideMenu.h"
#include "core/ui/Routes.h"
#include "home/HomeADPager.h"
#include "home/HomeLog.h"
#include "home/HomeShell.h"
#include "home/ShakeHost.h"
#include "home/ShakeResultView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ViewController.h"

const QString HomeShakeWiring::kLoginNeededText =
    QStringLiteral("使用该功能需要登陆用户,请点击确定注册账号或进入登陆!");

HomeShakeWiring::HomeShakeWiring(ViewController* screen, HomeADPager* pager)
    : QObject(screen), m_screen(screen), m_pager(pager), m_shakeHost(new ShakeHost(screen)) {}

HomeShakeWiring::~HomeShakeWiring() {
  NotificationCenter::defaultCenter().removeObserver(this);
}

void HomeShakeWiring::startListening() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  // Both names lead to the same handler, so a shake-again award runs the same checks as a device
  // shake.
  for (const char* name : {kFLNotificationShakeEvent, FLLiteralNotifications::kShakeAgainAward})
    center.addObserver(this, QString::fromLatin1(name),
                       [this](const Notification&) { shakeEventHome(); });
}

void HomeShakeWiring::stopListening() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  for (const char* name : {kFLNotificationShakeEvent, FLLiteralNotifications::kShakeAgainAward,
                           FLLiteralNotifications::kTigerEnd, FLLiteralNotifications::kNineEnd})
    center.removeObserver(this, QString::fromLatin1(name));
}

void HomeShakeWiring::shakeEventHome() {
  // Counted before any check, so the count includes refused shakes.
  ++m_shakeEvents;
  // The side menu must be closed and the cards loaded.
  if (FLSideMenu* menu = FLSideMenu::current(); menu && menu->sideMode() != SideMode::None) return;
  const QList<HomeADListItem>& ads = m_pager->ads();
  if (ads.isEmpty() || !m_screen) return;
  QPointer<ViewController> self(m_screen);
  // A guest gets an alert instead. Button 0 runs the shell's login and button 1 opens sign-up; the
  // guarded screen pointer skips both if the screen is gone when the alert is answered.
  if (!UserInfoItem::sharedUser().isLogin()) {
    FLAlertView::showAlertTitle(QString(), kLoginNeededText,
                                {QStringLiteral("登录"), QStringLiteral("注册")},
                                [self](int index) {
                                  if (!self) return;
                                  if (index == 0) {
                                    HomeShell::shared().login(self);
                                  } else if (index == 1) {
                                    Routes::signUp.open(*self, {});
                                  }
                                });
    return;
  }
  // Keeps the index inside the list, which is known to be non-empty here: with 3 ads, a selected
  // index of 5 shakes ad 2, and -1 shakes ad 0.
  const int index = qBound(0, m_pager->selectedIndex(), int(ads.size()) - 1);
  const QString advid = ads.at(index).advid();
  qCInfo(lcHome) << "shaking ad" << advid;
  QPointer<HomeADPager> pager(m_pager);
  // The pager is held weakly; a result panel's next-ad event moves the carousel one card on.
  const bool started = m_shakeHost->startShake(advid, QString(), [pager](const QString& event) {
    if (pager && event == ShakeResultView::kNextAdv) pager->switchToNext();
  });
  // A shake that the host did not start leaves the ad unmarked.
  if (!started) return;
  // Only an ad's first shake here adds its id and reloads its card; repeat shakes change neither.
  if (!m_shakedADList.contains(advid)) {
    m_shakedADList << advid;
    m_pager->reloadItem(index);
  }
}
