#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "payments/AliOrderManageDelegate.h"
#include "payments/VexaPayPluginDelegate.h"

class ViewController;

// Development aid until the paying screens come: "--try-payment app" pays a
// 1.00-yuan money order through the payment app, "--try-payment card" a
// 1.00-yuan sandbox trade through the card plugin, for the signed-in user
// (it waits for the sign-in when nobody is signed in yet). The outcome shows
// in the app's alert.
class PaymentTryout : public QObject, public AliOrderManageDelegate, public VexaPayPluginDelegate {
  Q_OBJECT
 public:
  enum class Road { App, Card };

  // The road named by "--try-payment ROAD" (or "--try-payment=ROAD"), if any.
  static bool roadFromArguments(const QStringList& arguments, Road* road);
  // Starts the aid when the arguments ask for it; it lives as long as `host`.
  static PaymentTryout* startFromArguments(const QStringList& arguments, ViewController* host);

  PaymentTryout(Road road, ViewController* host);
  void start();

  void AliPayPluginResult(const QVariantMap& result, const QString& msg,
                          AliPayOutcome outcome) override;
  void VexaPayPluginResult(const QVariantMap& result) override;

  // The last text shown (tests).
  QString lastMessage() const { return m_lastMessage; }

 private:
  void payWithApp();
  void payWithCard();
  void show(const QString& msg);

  Road m_road;
  QPointer<ViewController> m_host;
  QString m_lastMessage;
  bool m_started = false;
};
