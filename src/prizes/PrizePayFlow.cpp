/*
 * Holds the steps the purchase screens share around the card plugin and at the end of a payment.
 * pluginParams reads the partner id and sign key from ServerSettings. startPlugin passes them to a
 * replaceable starter, or to the plugin itself when no starter is set. After a payment,
 * postSuccess or postPending send refresh notifications, and the success and pending alerts lead
 * either to the prize pool through goToPool or back one screen. registerBoughtKind lets
 * LostAnswerCheck replay the success step for a purchase whose reply was lost.
 */
#include "prizes/PrizePayFlow.h"

#include <QMetaObject>
#include <QPointer>

#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ServerSettings.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "payments/LostAnswerCheck.h"
#include "payments/VexaPayPlugin.h"
#include "payments/VexaPayPluginKeys.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "prizes/PrizeLog.h"
#include "prizes/PrizeScreens.h"

namespace PrizePayFlow {

const QString kPluginUnavailableText = QStringLiteral("银行卡支付暂时无法使用，请稍后再试");
const QString kNoTradeText = QStringLiteral("订单创建失败，请稍后再试");
const QString kSuccessText = QStringLiteral("购买成功，请到我的奖池里查看");

namespace {
const QString kTip = QStringLiteral("提示");

PluginStarter& starter() {
  // A function-local static is built on first use, whatever the order of static setup. It stays
  // empty until setPluginStarter fills it.
  static PluginStarter s;
  return s;
}
}  // namespace

Outcome outcomeOfPluginStatus(int status) {
  if (status == 200) return Outcome::Paid;
  if (status == 201) return Outcome::Pending;
  // Every status other than 200 and 201, negative ones included, counts as a failure.
  return Outcome::Failed;
}

QVariantMap pluginParams(const QString& tradepayid) {
  const ServerSettings& settings = ServerSettings::shared();
  const QString partner =
      settings.plainValue(QStringLiteral("payplugin"), QStringLiteral("partner_id"));
  const QString signKey =
      settings.plainValue(QStringLiteral("payplugin"), QStringLiteral("sign_key"));
  // The partner id fills both the partner and the seller entries.
  return QVariantMap{{VexaPayPluginKeys::kVxParamMode, VexaPayPluginKeys::kVxModeGatewayB},
                     {VexaPayPluginKeys::kParamPartnerID, partner},
                     {VexaPayPluginKeys::kParamSellerID, partner},
                     {VexaPayPluginKeys::kParamMenberID, UserInfoItem::sharedUser().accountId()},
                     {VexaPayPluginKeys::kParamOrderID, tradepayid},
                     {VexaPayPluginKeys::KVxParamSignKey, signKey}};
}

void setPluginStarter(PluginStarter s) {
  starter() = std::move(s);
}

bool startPlugin(const QVariantMap& params, ViewController* host, QObject* delegate) {
  // Without an order id nothing starts and false comes back, even when a test starter is set.
  if (params.value(VexaPayPluginKeys::kParamOrderID).toString().isEmpty()) return false;
  if (starter()) return starter()(params, host, delegate);
  return VexaPayPlugin::startPay(params, host, delegate);
}

void postSuccess(const QStringList& posts) {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  for (const QString& name : posts)
    center.post(name);
  FLClient& client = FLClient::currentClient();
  // Each call raises the badge by one, so calling it twice for one purchase counts that purchase
  // twice.
  client.setPrizePoolTipCount(client.prizePoolTipCount() + 1);
}

const QString kBoughtKind = QStringLiteral("prize bought");

QVariantMap boughtWhat(const QStringList& posts, const QString& title) {
  return {{"posts", QVariant(posts)}, {"title", title}};
}

void registerBoughtKind() {
  // The replay ignores its second map and rebuilds the success step only from the stored "posts"
  // and "title".
  LostAnswerCheck::registerKind(
      kBoughtKind, {.shownLater = [](const QVariantMap& what, const QVariantMap&) {
        // Bought after all: the pool and the figures show it.
        postSuccess(what.value("posts").toStringList());
        FLAlertView::showOutcomeAlert(what.value("title").toString(), kSuccessText,
                                      {QStringLiteral("确定")});
      }});
}

void postPending() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.post(kFLNotificationForUserPoolUpdate);
  center.post(kFLNotificationForUserInfoChanged);
}

void showSuccessAlert(ViewController* screen) {
  FLAlertView::showOutcomeAlert(kTip, kSuccessText,
                                {QStringLiteral("去奖池"), QStringLiteral("返回")},
                                [self = QPointer(screen)](int index) {
                                  // An alert answered after its screen is gone does nothing.
                                  if (!self) return;
                                  if (index == 0) goToPool(self);
                                  if (index == 1) UIViewControllerFLNavBar::backAction(self);
                                });
}

void showPendingAlert(ViewController* screen, const QString& msg) {
  FLAlertView::showOutcomeAlert(kTip, msg, {QStringLiteral("确定")},
                                [self = QPointer(screen)](int) {
                                  if (self) UIViewControllerFLNavBar::backAction(self);
                                });
}

bool isPrizePool(const QObject* screen) {
  if (!screen) return false;
  // By class name, whatever namespace the class sits in.
  for (const QMetaObject* m = screen->metaObject(); m; m = m->superClass()) {
    const QByteArray name(m->className());
    const qsizetype colon = name.lastIndexOf("::");
    if ((colon < 0 ? name : name.mid(colon + 2)) == "PrizePoolViewController") return true;
  }
  return false;
}

void goToPool(ViewController* screen) {
  if (!screen) return;
  NavigationController* nav = screen->navigationController();
  if (nav) {
    const QList<ViewController*> stack = nav->viewControllers();
    // The lowest pool on the stack is the one popped back to.
    for (int i = 0; i < stack.size(); ++i) {
      if (!isPrizePool(stack[i])) continue;
      // Everything above the pool goes; only the last pop animates.
      for (int above = int(stack.size()) - 1 - i; above > 0; --above)
        nav->popViewController(above == 1);
      return;
    }
  }
  ViewController* pool = PrizeScreens::instantiateOrReport(QStringLiteral("PrizePool"),
                                                           QStringLiteral("PrizePoolNav"));
  // When the pool screen cannot be made, the screen simply goes back.
  if (!pool) {
    UIViewControllerFLNavBar::backAction(screen);
    return;
  }
  // Presented by the container, so that going back beneath it keeps it.
  ViewController* host = nav ? static_cast<ViewController*>(nav) : screen;
  // The completion goes back only if the screen and its navigation controller both still exist.
  // With no nav, the screen presents the pool itself and does not go back.
  host->presentViewController(pool, true, [self = QPointer(screen), nav = QPointer(nav)] {
    if (self && nav) UIViewControllerFLNavBar::backAction(self);
  });
}

}  // namespace PrizePayFlow
