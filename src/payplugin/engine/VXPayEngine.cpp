/*
 * Runs one card payment at a time inside the plugin's own window. startPay checks the compiled-in
 * resources, bumps a generation counter, builds the payment's VXPayMeta and a navigation stack
 * from the installed root factory, and slides the window up. The screens then call a result
 * operation. decide() lets only the first one through, posts the result to the host's delegate
 * after kResultDelay and slides the window out. Delayed work compares the generation it captured,
 * so that a payment started meanwhile is not touched. The gateway reads the payment's ids and HUD
 * hooks through the context provider installed by the constructor.
 */
#include "payplugin/engine/VXPayEngine.h"

#include <QFile>

#include "payments/VexaPayPluginDelegate.h"
#include "payments/VexaPayPluginKeys.h"
#include "payplugin/engine/PayEngineLog.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "platform/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {
// The factory lives in a function-local static, so setRootFactory can run before or after the
// engine exists; startPay refuses while it is empty.
VXPayEngine::RootFactory& rootFactory() {
  static VXPayEngine::RootFactory factory;
  return factory;
}
}  // namespace

VXPayEngine& VXPayEngine::sharedEngine() {
  // The engine is created on first use and never deleted, so the provider lambda holding `this`
  // stays valid for the program's life.
  static VXPayEngine* engine = new VXPayEngine;
  return *engine;
}

VXPayEngine::VXPayEngine() {
  // The provider reads m_payMeta on each call, so a task gets the ids of the payment current at
  // that moment. Before any payment the address and ids are null, while the HUD hooks are always
  // set.
  VXTaskManager::defaultManager().setContextProvider([this] {
    VXGatewayContext context;
    if (m_payMeta) {
      context.address = m_payMeta->gatewayAddress();
      context.partnerId = m_payMeta->partnerId();
      context.memberId = m_payMeta->memberId();
      context.signKey = m_payMeta->signKey();
    }
    context.waitingAlert = [this](const QString& text) { waitingAlert(text); };
    context.hideWaitingAlert = [this] { hideWaitingAlert(); };
    return context;
  });
}

QString VXPayEngine::bundlePath() {
  return QStringLiteral(":/images/VexaPayPluginRes.bundle");
}

bool VXPayEngine::checkBundles() {
  return QFile::exists(bundlePath() + QStringLiteral("/vexapay-payment-agreement.html"));
}

QString VXPayEngine::bundleImage(const QString& file) {
  QString name = file;
  // Only a trailing ".png" is removed, so "start_bg.png" gives "VexaPayPluginRes.bundle/start_bg",
  // while "x.jpg" keeps its extension.
  if (name.endsWith(QLatin1String(".png"))) name.chop(4);
  return QStringLiteral("VexaPayPluginRes.bundle/") + name;
}

void VXPayEngine::setRootFactory(RootFactory factory) {
  rootFactory() = std::move(factory);
}

bool VXPayEngine::startPay(const QVariantMap& params, ViewController* viewController,
                           QObject* delegate) {
  // The agreement page stands for the whole bundle: if it is absent, or no root factory is
  // installed, nothing starts and the host gets false.
  if (!checkBundles() || !rootFactory()) {
    qCWarning(lcPayEngine) << "the plugin's resources are missing; no payment";
    return false;
  }
  // With no view controller the call answers true but shows nothing and will decide no result.
  if (!viewController) return true;
  VXTaskManager::defaultManager().removeTasks();
  // Raising the generation makes pending result deliveries and slide-out completions of an earlier
  // payment return without acting. Resetting m_decided lets this payment decide once.
  ++m_generation;
  m_decided = false;
  clearPaymentState();
  const double w = Screen::width();
  const double h = Screen::height();
  if (!m_window) {
    // On the desktop the plugin's window lies inside the host's window.
    Window* host = viewController->isViewLoaded() ? viewController->view()->window() : nullptr;
    if (!host) host = Application::keyWindow();
    // The window is created once, one screen height below the screen: on a 375×812 screen its
    // frame is (0, 812, 375, 812), and the animation below moves it to y = 0.
    m_window = new Window(QRectF(0, h, w, h));
    if (host) m_window->setParent(host);
  }
  // A window kept from an earlier payment is put back below the screen so that it slides up again.
  m_window->setFrame(QRectF(0, h, w, h));
  // Replacing the meta drops the previous payment's parameters and its weak delegate.
  m_payMeta = std::make_unique<VXPayMeta>(params, viewController, delegate);
  NavigationController* nav = rootFactory()();
  m_nav = nav;
  m_window->setRootViewController(nav);
  // The start screen shows without the bar.
  nav->setNavigationBarHidden(true);
  m_window->makeKeyAndVisible();
  m_window->raise();
  // The animation holds only a weak pointer, so it does nothing if the window is deleted before it
  // runs.
  QPointer<Window> window = m_window;
  View::animate(kSlideSeconds, [window, w, h] {
    if (window) window->setFrame(QRectF(0, 0, w, h));
  });
  qCInfo(lcPayEngine) << "payment started";
  return true;
}

void VXPayEngine::success() {
  decide(200, QStringLiteral("支付成功"));
}
void VXPayEngine::waitPay() {
  decide(201, QStringLiteral("交易中"));
}
void VXPayEngine::failed() {
  decide(400, QStringLiteral("支付失败"));
}
void VXPayEngine::doCancel() {
  decide(300, QStringLiteral("用户取消支付"));
}
void VXPayEngine::terminate(int code, const QString& msg) {
  decide(code, msg);
}

void VXPayEngine::decide(int code, const QString& msg) {
  // One result per payment.
  if (m_decided || !m_payMeta) return;
  m_decided = true;
  qCInfo(lcPayEngine) << "payment ended with" << code;
  // The result is queued before the slide-out, and the slide-out runs even when no delegate can
  // hear the result.
  notiPayClient(code, msg);
  dismissView();
}

void VXPayEngine::notiPayClient(int code, const QString& msg) {
  const QVariantMap result{{VexaPayPluginKeys::kVxResultStatus, code},
                           {VexaPayPluginKeys::kVxResultMessage, msg.isNull() ? QString("") : msg}};
  // No delivery is queued when the delegate is gone or does not implement VexaPayPluginDelegate.
  if (!m_payMeta || !dynamic_cast<VexaPayPluginDelegate*>(m_payMeta->pluginDelegate())) return;
  // If a new payment starts within the 0.5 s delay, this result is dropped instead of reaching the
  // new payment's delegate. The delegate is looked up again, since the weak pointer may have
  // cleared in the meantime.
  const int generation = m_generation;
  MainQueue::main().postAfter(kResultDelay, [this, result, generation] {
    // The delegate of the payment that decided, read again when delivering.
    if (generation != m_generation || !m_payMeta) return;
    if (auto* d = dynamic_cast<VexaPayPluginDelegate*>(m_payMeta->pluginDelegate()))
      d->VexaPayPluginResult(result);
  });
}

void VXPayEngine::dismissView() {
  // With no window there is nothing to slide, and the trade and cards are not cleared here.
  if (!m_window) return;
  hideWaitingAlert();
  const double w = Screen::width();
  const double h = Screen::height();
  QPointer<Window> window = m_window;
  const int generation = m_generation;
  View::animate(
      kSlideSeconds,
      [window, w, h] {
        // The window slides out to the right, to x = w.
        if (window) window->setFrame(QRectF(w, 0, w, h));
      },
      [this, window, w, h, generation](bool) {
        // A payment started during the slide keeps the window.
        if (!window || generation != m_generation) return;
        // After the slide the window is parked below the screen, hidden, detached from its stack
        // and deleted later. Clearing m_window makes the next startPay build a new one. m_payMeta
        // stays until then.
        window->setFrame(QRectF(0, h, w, h));
        window->hide();
        window->setRootViewController(nullptr);
        window->deleteLater();
        m_window = nullptr;
        m_nav = nullptr;
        clearPaymentState();
      });
}

// The trade and the cards are cleared; the meta and the decided flag are left alone.
void VXPayEngine::clearPaymentState() {
  m_orderInfo.reset();
  m_bankCards.clear();
}

void VXPayEngine::alert(const QString& text) {
  ProgressHUD::showErrorWithStatus(text, kAlertSeconds);
}

void VXPayEngine::alert(const QString& text, bool isSuccess) {
  if (isSuccess)
    ProgressHUD::showSuccessWithStatus(text, kAlertSeconds);
  else
    ProgressHUD::showErrorWithStatus(text, kAlertSeconds);
}

void VXPayEngine::waitingAlert(const QString& text) {
  // An empty text shows the spinner alone.
  if (text.isEmpty())
    ProgressHUD::show();
  else
    ProgressHUD::showWithStatus(text);
}

void VXPayEngine::hideWaitingAlert() {
  ProgressHUD::dismiss();
}
