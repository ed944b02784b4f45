/*
 * Answers one payment's settings from the host's parameter map, falling back to values taken from
 * the server settings when the meta is built. Every text goes through textOf, so a null string
 * always means absent and an empty string means present. The gateway address, the trade-status
 * query count and the status timings are derived here.
 */
#include "payplugin/engine/VXPayMeta.h"

#include <QRegularExpression>

#include "core/net/ServerSettings.h"
#include "payments/VexaPayPluginKeys.h"
#include "platform/ui/ViewController.h"

using namespace VexaPayPluginKeys;

namespace {
// An invalid or null variant reads as null, meaning missing. A value with no text form reads as
// empty, so it still counts as present.
QString textOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  QString text = value.toString();
  if (text.isNull()) text = QLatin1String("");
  return text;
}
}  // namespace

VXPayMeta::VXPayMeta(const QVariantMap& params, ViewController* viewController,
                     QObject* pluginDelegate)
    : m_params(params),
      m_config(configFromSettings()),
      m_viewController(viewController),
      m_delegate(pluginDelegate) {}

QVariantMap VXPayMeta::configFromSettings() {
  const ServerSettings& s = ServerSettings::shared();
  QVariantMap config;
  auto put = [&config](const char* key, const QString& value) {
    // Null settings are left out, so a later lookup of that key reads as missing rather than
    // empty.
    if (!value.isNull()) config.insert(QLatin1String(key), value);
  };
  put(kConfigPartnerID, s.plainValue("payplugin", "partner_id"));
  put(kConfigSignKey, s.plainValue("payplugin", "sign_key"));
  put(kConfigServerUrl, s.plainURL("payplugin", "server_url"));
  return config;
}

QString VXPayMeta::param(const char* key) const {
  return textOf(m_params.value(QLatin1String(key)));
}

QString VXPayMeta::partnerId() const {
  const QString value = param(kParamPartnerID);
  // The configured partner id is used only when the host gave none. An empty host value is kept
  // and wins.
  return value.isNull() ? textOf(m_config.value(kConfigPartnerID)) : value;
}

QString VXPayMeta::signKey() const {
  const QString value = param(KVxParamSignKey);
  return value.isNull() ? textOf(m_config.value(kConfigSignKey)) : value;
}

QString VXPayMeta::sellerId() const {
  return param(kParamSellerID);
}
QString VXPayMeta::memberId() const {
  return param(kParamMenberID);
}
QString VXPayMeta::orderId() const {
  return param(kParamOrderID);
}
QString VXPayMeta::mode() const {
  return param(kVxParamMode);
}
QString VXPayMeta::serverUrl() const {
  return textOf(m_config.value(kConfigServerUrl));
}

QString VXPayMeta::checkTradeStatusNum() const {
  const QString a = param(kVxResultCheckNum);
  const QString b = param(kVxResultCheckNumPlain);
  // When neither key is set, the answer is "11".
  if (a.isEmpty() && b.isEmpty()) return QStringLiteral("11");
  // The first key wins when it is non-empty. Its text is checked with spaces removed but returned
  // as given, so "2 0" passes and is returned with its space, while "2x" gives "11".
  if (!a.isEmpty()) {
    static const QRegularExpression digits(QStringLiteral("^[0-9\\x{0008}]*$"));
    QString stripped = a;
    stripped.remove(QLatin1Char(' '));
    return digits.match(stripped).hasMatch() ? a : QStringLiteral("11");
  }
  return b;
}

QString VXPayMeta::gatewayAddress() const {
  const ServerSettings& s = ServerSettings::shared();
  const QString hostA = s.plainURL("payplugin", "gateway_a");
  const QString hostB = s.plainURL("payplugin", "gateway_b");
  const QString m = mode();
  // Any mode other than kVxModeGatewayA, the empty string included, selects host B.
  if (!m.isNull()) return m == QLatin1String(kVxModeGatewayA) ? hostA : hostB;
  const QString server = serverUrl();
  // With no mode at all, a non-empty configured server URL is used, and host A otherwise.
  return server.isEmpty() ? hostA : server;
}

int VXPayMeta::statusTimeout() {
  // The default applies when the setting is absent or unusable, as plainSeconds decides.
  return ServerSettings::shared().plainSeconds("payplugin", "status_timeout",
                                               kDefaultStatusTimeout);
}

int VXPayMeta::statusWait() {
  return ServerSettings::shared().plainSeconds("payplugin", "status_wait", kDefaultStatusWait);
}
