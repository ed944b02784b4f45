/*
 * Loads the server agreement from one INI file into the shared ServerSettings: the [server] group
 * gives the base address, extra addresses, the keep-alive and the 8 token positions, and every
 * other group holds either endpoint key pairs or plain deployment values. load() replaces the
 * entries and plain values it read before; a bad [server] value sets error(), while a bad endpoint
 * entry is skipped with a warning. keyPair() resolves "@area/name" references only when a pair is
 * asked for, and the plain readers turn raw values into seconds, paths or addresses.
 */
#include "core/net/ServerSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "core/net/NetLog.h"
#include "platform/KeptAliveConnections.h"

namespace {

// An unquoted value "a,b" comes back from QSettings as the list ["a","b"]; joining restores "a,b".
QString valueText(const QVariant& value) {
  // QSettings turns a value with commas into a list; join it back.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
  return value.toString();
}

QString stripTrailingSlashes(QString url) {
  while (url.endsWith('/'))
    url.chop(1);
  return url;
}

}  // namespace

ServerSettings& ServerSettings::shared() {
  // Created on first use and never deleted, so it stays usable while other statics are destroyed.
  static ServerSettings* settings = new ServerSettings;
  return *settings;
}

QString ServerSettings::sampleFile() {
#ifdef FL_SAMPLE_SETTINGS
  return QStringLiteral(FL_SAMPLE_SETTINGS);
#else
  return QStringLiteral("config/server.ini");
#endif
}

QString ServerSettings::locate(const QStringList& arguments) {
  // The first match wins: "--settings a.ini" gives "a.ini", and "--settings=/etc/s.ini" gives
  // "/etc/s.ini" after its 11-character prefix. A trailing "--settings" with nothing after it is
  // skipped.
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments.at(i);
    if (arg == QLatin1String("--settings") && i + 1 < arguments.size()) return arguments.at(i + 1);
    if (arg.startsWith(QLatin1String("--settings="))) return arg.mid(11);
  }
  const QString env = qEnvironmentVariable("FL_SETTINGS");
  if (!env.isEmpty()) return env;
  return sampleFile();
}

bool ServerSettings::loadForArguments(const QStringList& arguments) {
  // ok is taken before the override, so FL_SERVER_URL replaces base_url but does not turn a failed
  // load into a success.
  const bool ok = load(locate(arguments));
  const QString override = qEnvironmentVariable("FL_SERVER_URL");
  if (!override.isEmpty()) setBaseURL(override);
  return ok;
}

void ServerSettings::setBaseURL(const QString& url) {
  m_baseURL = stripTrailingSlashes(url.trimmed());
}

// Example: {0, 5, 5, 31, 2, 9, 9, 1} passes; any 32 or negative value fails.
bool ServerSettings::validPositions(const FLEncrypt::TokenPositions& positions) {
  // Each position is one of the digest's 32 digits; the agreement may take
  // the same digit twice.
  for (int p : positions) {
    if (p < 0 || p > 31) return false;
  }
  return true;
}

bool ServerSettings::load(const QString& path) {
  m_path = path;
  m_error.clear();
  m_entries.clear();
  m_plain.clear();
  // A directory or missing path fails here, with the entries and plain values already cleared.
  if (!QFileInfo(path).isFile()) {
    m_error = QStringLiteral("settings file not found: %1").arg(path);
    qCWarning(lcNet).noquote() << m_error;
    return false;
  }
  QSettings ini(path, QSettings::IniFormat);
  if (ini.status() != QSettings::NoError) {
    m_error = QStringLiteral("settings file cannot be read: %1").arg(path);
    qCWarning(lcNet).noquote() << m_error;
    return false;
  }

  ini.beginGroup(QStringLiteral("server"));
  setBaseURL(valueText(ini.value(QStringLiteral("base_url"))));
  m_lotterySite = valueText(ini.value(QStringLiteral("lottery_site"))).trimmed();
  m_storeURL = valueText(ini.value(QStringLiteral("store_url"))).trimmed();
  m_bindDefaultPassword = valueText(ini.value(QStringLiteral("bind_default_password"))).trimmed();
  if (m_bindDefaultPassword.isEmpty())
    qCWarning(lcNet) << "settings: [server] bind_default_password is not set";
  // Sets the process-wide idle time at once, even if a later check fails the load.
  readKeepAlive(valueText(ini.value(QStringLiteral("keep_alive"))).trimmed());
  // Numbers may be separated by commas, spaces or both: "1, 4 9,12 ..." splits into its numbers.
  const QStringList parts =
      valueText(ini.value(QStringLiteral("token_positions")))
          .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
  ini.endGroup();

  FLEncrypt::TokenPositions positions{};
  // The loop stops at the first part that is not a number, leaving positionsOk false; seven or
  // nine parts fail before it runs.
  bool positionsOk = parts.size() == 8;
  for (int i = 0; positionsOk && i < 8; ++i)
    positions[i] = parts.at(i).toInt(&positionsOk);
  // On failure m_positions keeps what it held before (0 to 7 on a first load), and error()
  // explains.
  if (positionsOk && validPositions(positions)) {
    m_positions = positions;
  } else {
    m_error = QStringLiteral("[server] token_positions must be 8 numbers from 0 to 31");
    qCWarning(lcNet).noquote() << m_error;
  }

  // Every group but [server] holds either plain values or endpoint entries, chosen by its name.
  for (const QString& group : ini.childGroups()) {
    if (group == QLatin1String("server")) continue;
    ini.beginGroup(group);
    if (isPlainGroup(group)) {
      for (const QString& name : ini.childKeys())
        m_plain.insert(group + '/' + name, valueText(ini.value(name)).trimmed());
      ini.endGroup();
      continue;
    }
    for (const QString& name : ini.childKeys()) {
      // An entry holds two halves separated by spaces: the DES key and the token key, each a
      // literal or an "@area/name" reference; one half or three are skipped with a warning that
      // names the entry only.
      const QStringList halves =
          valueText(ini.value(name))
              .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
      if (halves.size() != 2) {
        qCWarning(lcNet).noquote()
            << "settings entry" << group + "/" + name << "needs a DES key and a token key";
        continue;
      }
      // Halves are kept raw; references are followed only in resolve().
      m_entries.insert(group + '/' + name, halves);
    }
    ini.endGroup();
  }
  // The missing-address message is set only when no earlier error was, so error() reports the
  // first problem found.
  if (m_baseURL.isEmpty() && m_error.isEmpty())
    m_error = QStringLiteral("[server] base_url is missing");
  // Keys mean encrypted requests to come: the cipher loads meanwhile.
  if (!m_entries.isEmpty()) FLEncrypt::prepareInBackground();
  return m_error.isEmpty();
}

void ServerSettings::readKeepAlive(const QString& text) {
  if (text.isEmpty()) {
    KeptAliveConnections::setIdleSeconds(KeptAliveConnections::kDefaultIdleSeconds);
    return;
  }
  bool ok = false;
  const int seconds = text.toInt(&ok);
  // Accepts 0 to kMaxKeepAliveSeconds; "-5", "4000" or "ten" fall back to the default with a
  // warning, while an empty value falls back silently.
  if (!ok || seconds < 0 || seconds > kMaxKeepAliveSeconds) {
    qCWarning(lcNet).noquote()
        << "settings: [server] keep_alive must be a number of seconds from 0 to"
        << kMaxKeepAliveSeconds << "; using" << KeptAliveConnections::kDefaultIdleSeconds;
    KeptAliveConnections::setIdleSeconds(KeptAliveConnections::kDefaultIdleSeconds);
    return;
  }
  KeptAliveConnections::setIdleSeconds(seconds);
}

// half 0 is the DES key and half 1 the token key. Depths 0 to 4 are looked up, so at most four
// references are followed; a fifth gives an empty string. Example: "pay/order" holding "@pay/base
// k2" resolves half 0 through "pay/base".
QString ServerSettings::resolve(const QString& area, const QString& name, int half,
                                int depth) const {
  // References ("@area/name") are followed a few steps at most so that a
  // loop in the file cannot hang the app.
  if (depth > 4) return QString();
  const auto it = m_entries.constFind(area + '/' + name);
  if (it == m_entries.constEnd()) return QString();
  const QString& raw = it->at(half);
  if (!raw.startsWith('@')) return raw;
  const QString target = raw.mid(1);
  const qsizetype slash = target.indexOf('/');
  // "@/x" or "@pay" has no usable area, so it gives an empty half.
  if (slash <= 0) return QString();
  return resolve(target.left(slash), target.mid(slash + 1), half, depth + 1);
}

EndpointKeyPair ServerSettings::keyPair(const QString& area, const QString& name) const {
  // The two halves resolve separately, so one may be literal and the other a reference.
  EndpointKeyPair pair{resolve(area, name, 0, 0), resolve(area, name, 1, 0)};
  if (!pair.isValid())
    qCWarning(lcNet).noquote() << "no usable keys for" << area + "/" + name << "in the settings";
  return pair;
}

bool ServerSettings::hasEndpoint(const QString& area, const QString& name) const {
  return m_entries.contains(area + '/' + name);
}

void ServerSettings::setKeyPair(const QString& area, const QString& name,
                                const EndpointKeyPair& pair) {
  m_entries.insert(area + '/' + name, {pair.desKey, pair.tokenKey});
}

// A fixed set of names; any other group is read as endpoint entries.
bool ServerSettings::isPlainGroup(const QString& group) {
  return group == QLatin1String("alipay") || group == QLatin1String("payplugin") ||
         group == QLatin1String("lost_answers");
}

QString ServerSettings::plainValue(const QString& group, const QString& key) const {
  return m_plain.value(group + '/' + key);
}

// "" gives fallback silently; "30" gives 30; "0", "-2" or "soon" give fallback with a warning.
int ServerSettings::plainSeconds(const QString& group, const QString& key, int fallback) const {
  const QString text = plainValue(group, key);
  if (text.isEmpty()) return fallback;
  bool ok = false;
  const int seconds = text.toInt(&ok);
  if (ok && seconds >= 1) return seconds;
  qCWarning(lcNet).noquote() << "settings: [" + group + "]" << key
                             << "must be a whole number of seconds from 1; using" << fallback;
  return fallback;
}

void ServerSettings::setPlainValue(const QString& group, const QString& key, const QString& value) {
  m_plain.insert(group + '/' + key, value);
}

QString ServerSettings::plainPath(const QString& group, const QString& key) const {
  const QString path = plainValue(group, key);
  // "~/keys/a.pem" becomes the home folder followed by "/keys/a.pem"; "~user/..." and other paths
  // stay as written.
  if (path.startsWith(QLatin1String("~/"))) return QDir::homePath() + path.mid(1);
  return path;
}

QString ServerSettings::plainURL(const QString& group, const QString& key) const {
  const QString url = plainValue(group, key);
  if (url.startsWith('/')) return m_baseURL + url;
  return url;
}
