#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "payplugin/engine/VXPayMeta.h"
#include "payplugin/gateway/CSModelMyBankCard.h"
#include "payplugin/gateway/CSModelOrderInfo.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

// The plugin's engine: its own window over the host's, the payment's
// parameters, trade and bound cards, and the one result handed to the host.
//
// A payment starts with startPay(): the window slides up over 0.3 s with the
// start screen. A result operation decides the payment's result (the first
// one only; later ones are ignored), delivers it to the host's delegate 0.5 s
// later and slides the window out to the right over 0.3 s. orderInfo and
// bankCards are cleared when a payment starts and when it ends.
class VXPayEngine : public QObject {
  Q_OBJECT
 public:
  static constexpr double kSlideSeconds = 0.3;
  static constexpr double kResultDelay = 0.5;

  static VXPayEngine& sharedEngine();

  // The plugin's resource bundle: our images and the agreement page, compiled
  // in under ":/images/VexaPayPluginRes.bundle/".
  static QString bundlePath();
  static bool checkBundles();
  // The image name of a bundle file ("start_bg.png" -> a name for Image::named).
  static QString bundleImage(const QString& file);

  // The navigation stack a payment starts with (the screens install it).
  using RootFactory = std::function<NavigationController*()>;
  static void setRootFactory(RootFactory factory);

  // `delegate` must implement VexaPayPluginDelegate; it is held weakly.
  bool startPay(const QVariantMap& params, ViewController* viewController, QObject* delegate);

  void success();
  void waitPay();
  void failed();
  void doCancel();
  void terminate(int code, const QString& msg);
  void notiPayClient(int code, const QString& msg);
  void dismissView();

  // Short messages on the progress HUD, gone after kAlertSeconds.
  static constexpr double kAlertSeconds = 3.0;
  void alert(const QString& text);
  void alert(const QString& text, bool isSuccess);
  void waitingAlert(const QString& text);
  void hideWaitingAlert();

  Window* window() const { return m_window; }
  NavigationController* VXNav() const { return m_nav; }
  const VXPayMeta* payMeta() const { return m_payMeta.get(); }
  const std::optional<CSModelOrderInfo>& orderInfo() const { return m_orderInfo; }
  void setOrderInfo(const CSModelOrderInfo& info) { m_orderInfo = info; }
  const QList<CSModelMyBankCard>& bankCards() const { return m_bankCards; }
  void setBankCards(const QList<CSModelMyBankCard>& cards) { m_bankCards = cards; }
  // Whether the payment under way has decided its result.
  bool hasResult() const { return m_decided; }

 private:
  VXPayEngine();
  void decide(int code, const QString& msg);
  void clearPaymentState();

  std::unique_ptr<VXPayMeta> m_payMeta;
  QPointer<Window> m_window;
  QPointer<NavigationController> m_nav;
  std::optional<CSModelOrderInfo> m_orderInfo;
  QList<CSModelMyBankCard> m_bankCards;
  bool m_decided = false;
  int m_generation = 0;
};
