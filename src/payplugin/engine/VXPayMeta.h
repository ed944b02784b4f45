#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "platform/ui/ViewController.h"

// The host's parameters of one payment, read through the plugin's rules:
// the partner id and sign key fall back to the host's configuration (the
// settings' [payplugin] partner_id and sign_key); a null string is a missing
// value, an empty one is present.
class VXPayMeta {
 public:
  VXPayMeta(const QVariantMap& params, ViewController* viewController, QObject* pluginDelegate);

  const QVariantMap& params() const { return m_params; }
  const QVariantMap& configParams() const { return m_config; }
  ViewController* viewController() const { return m_viewController; }
  QObject* pluginDelegate() const { return m_delegate; }

  QString partnerId() const;
  QString sellerId() const;
  QString memberId() const;
  QString orderId() const;
  QString signKey() const;
  QString mode() const;
  QString serverUrl() const;
  // The most trade-status queries, as text ("11" unless the host says).
  QString checkTradeStatusNum() const;
  // The gateway address by the mode: "01" host A, another mode host B, no
  // mode the configured "serverUrl" when not empty, else host A.
  QString gatewayAddress() const;

  // The host's configuration from the settings.
  static QVariantMap configFromSettings();

  // The bounds of the wait for a paid trade's status, in seconds, from the
  // settings' [payplugin] group: status_timeout, how long one status query
  // waits for its answer; status_wait, how long the wait from the payment
  // request (the tap on the pay button) to the outcome may last, the payment
  // request's own wait for its answer included. A missing or unusable value
  // reads as the default.
  static constexpr int kDefaultStatusTimeout = 10;
  static constexpr int kDefaultStatusWait = 90;
  static int statusTimeout();
  static int statusWait();

 private:
  QString param(const char* key) const;

  QVariantMap m_params;
  QVariantMap m_config;
  QPointer<ViewController> m_viewController;
  QPointer<QObject> m_delegate;
};
