/*
 * Reads a --try-payment choice from the arguments and runs a single 1.00 payment for the signed-in
 * user, with an object whose QObject parent is the host screen. The app road creates a money order
 * and hands it to AliOrderManage. The card road asks the sandbox for a trade number and opens
 * VexaPayPlugin with it. Both plugins report back through the delegate methods, and every outcome
 * goes through show, which records, logs and alerts the message. If nobody is signed in, start
 * waits for the login notification and runs again.
 */
#include "usercentre/PaymentTryout.h"

#include "api/RMBTradeModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/net/BaseAPI.h"
#include "core/net/ServerSettings.h"
#include "core/ui/FLAlertView.h"
#include "payments/AliOrderManage.h"
#include "payments/VexaPayPlugin.h"
#include "payments/VexaPayPluginKeys.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "usercentre/UserCentreLog.h"

bool PaymentTryout::roadFromArguments(const QStringList& arguments, Road* road) {
  const QString flag = QStringLiteral("--try-payment");
  QString value;
  // The whole list is scanned and a later flag overrides an earlier one: "--try-payment card
  // --try-payment=app" picks app. A flag in last place with no value after it is ignored.
  for (int i = 0; i < arguments.size(); ++i) {
    if (arguments.at(i) == flag && i + 1 < arguments.size()) value = arguments.at(i + 1);
    if (arguments.at(i).startsWith(flag + '=')) value = arguments.at(i).mid(flag.size() + 1);
  }
  // An unknown or missing value returns false and leaves *road as it was.
  if (value == QLatin1String("app"))
    *road = Road::App;
  else if (value == QLatin1String("card"))
    *road = Road::Card;
  else
    return false;
  return true;
}

PaymentTryout* PaymentTryout::startFromArguments(const QStringList& arguments,
                                                 ViewController* host) {
  Road road;
  // road is read only when roadFromArguments returned true, which is when it was set.
  if (!roadFromArguments(arguments, &road) || !host) return nullptr;
  auto* tryout = new PaymentTryout(road, host);
  tryout->start();
  return tryout;
}

PaymentTryout::PaymentTryout(Road road, ViewController* host)
    : QObject(host), m_road(road), m_host(host) {}

void PaymentTryout::start() {
  if (!UserInfoItem::sharedUser().isLogin()) {
    qCInfo(lcUserCentre) << "--try-payment waits for a signed-in user";
    // The observer calls start again on each login notification until the payment begins.
    NotificationCenter::defaultCenter().addObserver(this, kFLNotificationForUserLogin,
                                                    [this](const Notification&) { start(); });
    return;
  }
  // m_started lets the payment begin only once, even if start is called again after sign-in.
  if (m_started) return;
  m_started = true;
  // Once started, the login observer is no longer needed.
  NotificationCenter::defaultCenter().removeObserver(this);
  m_road == Road::App ? payWithApp() : payWithCard();
}

void PaymentTryout::payWithApp() {
  ProgressHUD::show();
  QPointer<PaymentTryout> self(this);
  RMBTradeModel::sharedModel().createOrder(
      "0", "1.00", "1", "", QStringLiteral("测试订单"), QStringLiteral("1元测试订单"), "1", "", "",
      "", [self](const MoneyOrderItem& order, const QString& msg, ResultStatus status) {
        // The HUD is dismissed before the self check, so it closes even when the tryout is already
        // gone.
        ProgressHUD::dismiss();
        if (!self) return;
        if (!status) return self->show(msg);
        // An order paid from balance needs no payment app, so only the server message is shown.
        if (order.paidFromBalance()) return self->show(msg);
        auto* manager = new AliOrderManage;
        // The manager reports back to this object through AliPayPluginResult.
        manager->setDelegate(self);
        manager->manageOrder(Order(order));
      });
}

void PaymentTryout::payWithCard() {
  ProgressHUD::show();
  QPointer<PaymentTryout> self(this);
  // The sandbox opens a 1.00-yuan trade for the signed-in user (the app's
  // products cost more); its gateway then knows the trade number.
  BaseAPI::sharedAPI().post(
      ServerSettings::shared().baseURL() + QStringLiteral("/sandbox/tryoutTrade"),
      {{"accountId", UserInfoItem::sharedUser().accountId()}},
      [self](const std::optional<QVariantMap>& reply, const QString& msg, bool ok) {
        ProgressHUD::dismiss();
        if (!self) return;
        // The trade number comes from data.tradepayid. A missing reply or field gives an empty
        // string, which counts as a failure and shows the server message.
        const QString trade =
            reply ? reply->value("data").toMap().value("tradepayid").toString() : QString();
        if (!ok || trade.isEmpty()) return self->show(msg);
        // The partner id is read once and used as the seller id.
        const QString partner = ServerSettings::shared().plainValue("payplugin", "partner_id");
        // The partner id and sign key come from the plugin's settings; the
        // seller is the partner again.
        const QVariantMap params{
            {VexaPayPluginKeys::kVxParamMode, VexaPayPluginKeys::kVxModeGatewayB},
            {VexaPayPluginKeys::kParamSellerID, partner},
            {VexaPayPluginKeys::kParamMenberID, UserInfoItem::sharedUser().accountId()},
            {VexaPayPluginKeys::kParamOrderID, trade}};
        // startPay returning false shows a plain "unavailable" alert instead of waiting for a
        // result.
        if (!VexaPayPlugin::startPay(params, self->m_host, self))
          self->show(QStringLiteral("支付插件不可用"));
      });
}

void PaymentTryout::AliPayPluginResult(const QVariantMap&, const QString& msg, AliPayOutcome) {
  show(msg);
}

void PaymentTryout::VexaPayPluginResult(const QVariantMap& result) {
  // The raw result map is turned into a message by VexaPayResult.
  show(VexaPayResult::of(result).message);
}

void PaymentTryout::show(const QString& msg) {
  // The message is stored before the alert so lastMessage reads it even while the alert is open.
  m_lastMessage = msg;
  qCInfo(lcUserCentre).noquote() << "--try-payment:" << msg;
  FLAlertView::showOutcomeAlert(QString(), msg, {FLAlertView::kOk});
}
