#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QObject;
class ViewController;

// The steps the purchase screens share: the card plugin's parameters and its
// start, the success step (refresh posts, the new-prize badge, the alert that
// leads to the prize pool) and the pending step of a payment still in process.
namespace PrizePayFlow {

// How a payment ended as the screens show it. Pending (plugin 201, payment
// app 8000) is not a failure: the money may still arrive.
enum class Outcome { Paid, Pending, Failed };
Outcome outcomeOfPluginStatus(int status);

// The six parameters of the card plugin for the gateway trade `tradepayid`:
// mode "00", the partner id (also as seller) and the sign key from the
// settings ([payplugin] partner_id, sign_key), the user's account id.
QVariantMap pluginParams(const QString& tradepayid);

// Starts the card plugin (VexaPayPlugin::startPay unless a test replaced it).
using PluginStarter =
    std::function<bool(const QVariantMap& params, ViewController* host, QObject* delegate)>;
void setPluginStarter(PluginStarter starter);
bool startPlugin(const QVariantMap& params, ViewController* host, QObject* delegate);

// Shown when the plugin cannot start.
extern const QString kPluginUnavailableText;
// Shown for an order reply without a gateway trade number.
extern const QString kNoTradeText;
extern const QString kSuccessText;  // "购买成功，请到我的奖池里查看"

// Posts each name (no object, no user info) and raises the new-prize badge by
// one. Runs whether or not the screen that bought is still there.
void postSuccess(const QStringList& posts);
// Posts the refresh of a payment still in process (pool and user info).
void postPending();

// A purchase whose answer was lost and that a later read shows bought: the
// success posts (`what`: "posts"), then kSuccessText under the title
// ("title") wherever the user is. Registered with the lost-answer check once,
// at start (PrizeScreens::registerScreens).
extern const QString kBoughtKind;
QVariantMap boughtWhat(const QStringList& posts, const QString& title);
void registerBoughtKind();

// The success alert: "提示" / kSuccessText / "去奖池" (0) and "返回" (1). Like
// the pending alert, an outcome alert (FLAlertView::showOutcomeAlert).
void showSuccessAlert(ViewController* screen);
// The pending alert: "提示" / `msg` / "确定", which goes back one screen.
void showPendingAlert(ViewController* screen, const QString& msg);
// "去奖池": pops to the prize pool when it is on the screen's stack, else
// presents "PrizePool"/"PrizePoolNav" and goes back one screen.
void goToPool(ViewController* screen);
// Whether a screen is the prize pool's (by its class name).
bool isPrizePool(const QObject* screen);

}  // namespace PrizePayFlow
