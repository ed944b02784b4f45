/*
 * Builds the wallet fixture on UsercentreTest. SetUp installs sandbox payment keys into a
 * temporary folder and swaps the shared payment service for ScriptedAlipayApp. It also resets the
 * coin model and local cache, signs in, and subscribes one observer that counts user-info changes
 * and collects menu-jump payloads. TearDown unsubscribes and closes alerts before the base
 * teardown. It then drops the payment service, flushes deferred deletes, and resets the model and
 * cache again.
 */
#include "WalletScreenTest.h"

#include <QCoreApplication>
#include <QDir>

#include "PaymentTestKeys.h"
#include "api/CoinDetailModel.h"
#include "core/model/FLLocalCache.h"
#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Settle.h"
#include "platform/ui/Storyboard.h"

void WalletScreenTest::SetUp() {
  UsercentreTest::SetUp();
  PaymentTestKeys::installSandboxPair(keys.path());
  auto app = std::make_unique<ScriptedAlipayApp>();
  // The raw pointer is taken before ownership moves to the service, so tests can still answer
  // payments.
  alipay = app.get();
  AlipayService::setShared(std::move(app));
  CoinDetailModel::resetShareModel();
  FLLocalCache::defaultCache().resetCache();
  signIn();
  // Observers are added after signIn, so notifications posted during sign-in are not counted in
  // userInfoChanged or jumps.
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(&observer, kFLNotificationForUserInfoChanged,
                     [this](const Notification&) { ++userInfoChanged; });
  center.addObserver(&observer, kFLNotificationChangeToMenu,
                     [this](const Notification& n) { jumps << n.userInfo; });
}

void WalletScreenTest::TearDown() {
  NotificationCenter::defaultCenter().removeObserver(&observer);
  closeAlerts();
  UsercentreTest::TearDown();
  AlipayService::setShared(nullptr);
  // Runs pending deleteLater requests now, so objects scheduled for deletion during the test are
  // gone before the model and cache are reset.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  CoinDetailModel::resetShareModel();
  FLLocalCache::defaultCache().resetCache();
}

ViewController* WalletScreenTest::open(const QString& storyboard, const QString& identifier) {
  ViewController* made = Storyboard::instantiate(storyboard, identifier);
  if (!made) return nullptr;
  root->presentViewController(made, false);
  Settle::settle();
  auto* nav = dynamic_cast<NavigationController*>(made);
  return nav ? nav->topViewController() : made;
}

QVariantMap WalletScreenTest::lastForm(const QString& path) const {
  const auto& all = server->received();
  for (auto it = all.crbegin(); it != all.crend(); ++it)
    if (it->path == path) return it->params;
  return {};
}

int WalletScreenTest::requestsTo(const QString& path) const {
  int n = 0;
  for (const auto& r : server->received())
    n += r.path == path ? 1 : 0;
  return n;
}

void WalletScreenTest::shoot(const QString& name) {
  const QString dir = TestEnv::outputDir() + "/wallet";
  QDir().mkpath(dir);
  Settle::settle();
  EXPECT_TRUE(window->grab().toImage().save(dir + "/" + name + ".png"));
}

void WalletScreenTest::closeAlerts() {
  // Each closed as the user would (outcomes included), and those waiting in turn.
  while (!FLAlertView::alertsOnScreen().isEmpty()) {
    FLAlertView::alertsOnScreen().last()->dismiss();
    // Settling after each dismissal lets its close finish before the list is read again.
    Settle::settle();
  }
}
