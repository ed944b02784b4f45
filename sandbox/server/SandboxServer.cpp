/*
 * A local HTTP server that stands in for the app's backend. Each request first runs any delayed
 * tasks that are due and is recorded. It is then answered by the first match among a scripted
 * reply, an image, a raw route, or a registered endpoint; for an endpoint, the token and encrypted
 * parameters are checked with the area's key pair before the endpoint's handler runs. Routes share
 * one variant map of state, which also holds the seeds of the draws. Sample JSON files are read
 * from the data directory with ${BASE} replaced by the server's base URL, and are cached until the
 * file or the URL changes.
 */
#include "server/SandboxServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

#include <sys/stat.h>

#include "core/net/CommonAPI.h"
#include "core/net/FLEncrypt.h"
#include "platform/KeptAliveConnections.h"
#include "server/SandboxJson.h"

// Defined in the generated AllRoutes.cpp: calls every register<Area>Routes().
void registerAllSandboxRoutes(SandboxServer& server);

const QString SandboxServer::kTokenFailureText = QStringLiteral("请求校验失败,请重新登录");

SandboxServer::SandboxServer(QObject* parent) : QObject(parent) {
#ifdef FL_SANDBOX_DATA
  m_dataDir = QStringLiteral(FL_SANDBOX_DATA);
#endif
  m_http.setHandler([this](const HttpRequest& request) { return handle(request); });
  registerAllSandboxRoutes(*this);
}

bool SandboxServer::start(quint16 port) {
  // The app drops a connection idle for the settings' keep-alive time; the
  // sandbox, as any server the app talks to, keeps idle ones longer, so it
  // never closes one the app is about to send on.
  const qint64 appKeepsMs = qint64(KeptAliveConnections::idleSeconds()) * 1000;
  // An idle timeout of 0 is left as it is; one no longer than the app's keep-alive time is raised
  // above it by HttpServer's default.
  if (m_http.idleTimeout() != 0 && m_http.idleTimeout() <= appKeepsMs)
    m_http.setIdleTimeout(appKeepsMs + HttpServer::kDefaultIdleTimeoutMs);
  return m_http.listen(port);
}

QString SandboxServer::baseURL() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void SandboxServer::addEndpoint(const SandboxEndpoint& endpoint, SandboxHandler handler) {
  // The slash is prepended without checking, so endpoint paths are kept without one; addRoute and
  // script add a slash only when it is missing.
  m_endpoints.insert('/' + endpoint.path, Route{endpoint, std::move(handler)});
}

void SandboxServer::addRoute(const QString& path, HttpServer::Handler handler) {
  m_routes.insert(path.startsWith('/') ? path : '/' + path, std::move(handler));
}

void SandboxServer::removeRoute(const QString& path) {
  m_routes.remove(path.startsWith('/') ? path : '/' + path);
}

void SandboxServer::script(const QString& path, const HttpResponse& reply) {
  // handle() looks at scripted replies before anything else, so a scripted path hides any route or
  // endpoint of the same name.
  m_scripts.insert(path.startsWith('/') ? path : '/' + path, reply);
}

QVariant SandboxServer::sampleData(const QString& relativePath) const {
  const QString path = m_dataDir + '/' + relativePath;
  // One stat a request keeps a file edited while the server runs current.
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
    // A file that has gone away drops its cache entry and yields an invalid QVariant.
    m_samples.remove(relativePath);
    return QVariant();
  }
  // The cache entry is reused only when the nanosecond modification time, the size and the base
  // URL all match, because the ${BASE} replacement depends on the port.
  const qint64 modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  const QString base = baseURL();
  if (const auto cached = m_samples.constFind(relativePath);
      cached != m_samples.constEnd() && cached->modified == modified &&
      cached->size == qint64(info.st_size) && cached->baseURL == base)
    return cached->value;

  QFile file(path);
  // An unreadable file is not cached. A file that fails to parse is cached as an invalid value, so
  // it is not parsed again until it changes.
  if (!file.open(QIODevice::ReadOnly)) return QVariant();
  QByteArray text = file.readAll();
  text.replace("${BASE}", base.toUtf8());
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
  const QVariant value = error.error == QJsonParseError::NoError ? doc.toVariant() : QVariant();
  m_samples.insert(relativePath, Sample{value, base, modified, qint64(info.st_size)});
  return value;
}

HttpResponse SandboxServer::json(const QVariant& body, int status, const QByteArray& contentType) {
  return HttpResponse{status, contentType, sandboxJson(body)};
}

HttpResponse SandboxServer::success(const QVariant& data, const QString& msg) {
  // The status is the string "0", which succeeded() tests for.
  return json(QVariantMap{{"status", "0"}, {"msg", msg}, {"data", data}});
}

HttpResponse SandboxServer::successEncrypted(const QVariant& data, const EndpointKeyPair& keys,
                                             const QString& msg) {
  const QByteArray text = sandboxJson(data);
  // Replies have no length limit, unlike a request's values.
  const auto cipher = FLEncrypt::desEncryptAnyLength(text, keys.desKey.toUtf8());
  if (!cipher) return failure(QStringLiteral("数据加密失败"));
  // The ciphertext travels base64-encoded as the data string inside the usual success envelope.
  return success(QString::fromLatin1(cipher->toBase64()), msg);
}

quint32 SandboxServer::nextDraw(const QString& key, quint32 start) {
  // Unsigned 32-bit arithmetic, where wrapping around is defined.
  quint32 seed = quint32(m_state.value(key, qint64(start)).toLongLong());
  // A linear congruential step kept to 31 bits. With no stored seed and start 13, the first result
  // is 1460808642, and shifting it right by 16 gives 22290.
  seed = (seed * 1103515245u + 12345u) & 0x7fffffffu;
  m_state.insert(key, qint64(seed));
  return seed;
}

quint32 SandboxServer::nextDrawBelow(const QString& key, quint32 start, quint32 bound) {
  constexpr quint32 kRange = 1u << 15;
  bound = qBound(1u, bound, kRange);
  // bound is clamped to 1..32768. Draws at or above share * bound are rejected, so top / share is
  // uniform. For example, bound 3 gives share 10922 and accepts tops below 32766, and 22290 maps
  // to 2.
  const quint32 share = kRange / bound;
  // The generator goes through every value of its period, so a draw in
  // range comes soon (more than half the values are).
  for (;;) {
    const quint32 top = nextDraw(key, start) >> 16;
    if (top < share * bound) return top / share;
  }
}

QVariant SandboxServer::encryptFields(const QVariant& data, const QStringList& fields,
                                      const EndpointKeyPair& keys) {
  if (data.typeId() == QMetaType::QVariantList) {
    QVariantList out;
    for (const QVariant& item : data.toList())
      out.append(encryptFields(item, fields, keys));
    return out;
  }
  // Lists are handled item by item; values that are neither a list nor a map come back unchanged.
  if (data.typeId() != QMetaType::QVariantMap) return data;
  QVariantMap item = data.toMap();
  for (const QString& field : fields) {
    if (!item.contains(field)) continue;
    // A field whose encryption fails keeps its plain value.
    if (const auto cipher = FLEncrypt::desEncrypt(item.value(field).toString(), keys.desKey))
      item.insert(field, *cipher);
  }
  return item;
}

HttpResponse SandboxServer::failure(const QString& msg, const QString& status) {
  return json(QVariantMap{{"status", status}, {"code", "FAIL"}, {"msg", msg}});
}

bool SandboxServer::succeeded(const HttpResponse& reply) {
  // A reply counts as a success only with HTTP 200 and a JSON body whose "status" is "0".
  return reply.status == 200 &&
         QJsonDocument::fromJson(reply.body).toVariant().toMap().value("status") == "0";
}

std::optional<QVariantMap> SandboxServer::verify(const SandboxEndpoint& endpoint,
                                                 const HttpRequest& request,
                                                 const EndpointKeyPair& keys) {
  // Invalid keys or a missing token reject the request.
  if (!keys.isValid()) return std::nullopt;
  QVariantMap sent;
  for (const QString& name : endpoint.encrypted)
    if (request.params.contains(name)) sent.insert(name, request.params.value(name));
  if (!request.params.contains(QStringLiteral("token"))) return std::nullopt;

  QString joined;
  // The token covers the values of only those encrypted parameters that were sent, joined in
  // sorted key order.
  for (const QString& name : CommonAPI::sortedKeys(sent))
    joined += sent.value(name).toString();
  std::optional<QString> sign;
  if (endpoint.sign == SandboxSign::Empty) sign = QString();
  if (endpoint.sign == SandboxSign::User)
    sign = QString::fromUtf8(request.header("wlp-server")).section(',', 0, -2);
  const QString expected = FLEncrypt::createToken(sign, joined, keys.tokenKey);
  if (request.params.value(QStringLiteral("token")).toString() != expected) return std::nullopt;

  QVariantMap params = request.params;
  params.remove(QStringLiteral("token"));
  for (auto it = sent.constBegin(); it != sent.constEnd(); ++it) {
    const auto plain = FLEncrypt::desDecrypt(it->toString(), keys.desKey);
    // A value that fails to decrypt rejects the whole request. The returned parameters hold the
    // plain values and no token.
    if (!plain) return std::nullopt;
    params.insert(it.key(), *plain);
  }
  return params;
}

HttpResponse SandboxServer::serveImage(const QString& name) const {
  // The name must be a single file name of letters, digits, underscores or dashes ending in .svg
  // or .png, so it cannot contain a slash.
  static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+\\.(svg|png)$"));
  const auto match = safe.match(name);
  if (!match.hasMatch()) return HttpResponse{404, "text/plain", "not found"};
  QFile file(m_dataDir + QStringLiteral("/images/") + name);
  if (!file.open(QIODevice::ReadOnly)) return HttpResponse{404, "text/plain", "not found"};
  const QByteArray type = match.captured(1) == QLatin1String("svg") ? "image/svg+xml" : "image/png";
  return HttpResponse{200, type, file.readAll()};
}

void SandboxServer::record(const HttpRequest& request) {
  HttpRequest kept = request;
  kept.body = request.body.left(kRecordedBodyBytes);  // a copy of that much only
  // Form parameters repeat the body: keep their text within the same budget.
  qsizetype budget = kRecordedBodyBytes;
  // Keys and string values draw on one budget in map order. Keys keep counting after it runs out,
  // so it can go negative; the clamp then empties every later string.
  for (auto it = kept.params.begin(); it != kept.params.end(); ++it) {
    budget -= it.key().size();
    if (it->typeId() != QMetaType::QString) continue;
    const QString text = it->toString();
    const qsizetype keep = std::clamp<qsizetype>(budget, 0, text.size());
    if (keep < text.size()) *it = text.left(keep);
    budget -= keep;
  }
  // The oldest requests are dropped so that at most kRecordedRequests are kept.
  if (m_received.size() >= kRecordedRequests)
    m_received.remove(0, m_received.size() - kRecordedRequests + 1);
  m_received.append(std::move(kept));
}

void SandboxServer::after(qint64 delayMs, std::function<void()> task) {
  // Due times are on the server's clock. The timer polls every 100 ms, and start() restarts its
  // interval.
  m_dueTasks.append({m_http.now() + delayMs, std::move(task)});
  if (!m_dueTimer) {
    m_dueTimer = new QTimer(this);
    connect(m_dueTimer, &QTimer::timeout, this, &SandboxServer::runDueTasks);
  }
  m_dueTimer->start(100);
}

void SandboxServer::runDueTasks() {
  const qint64 now = m_http.now();
  QList<DueTask> due;
  for (auto it = m_dueTasks.begin(); it != m_dueTasks.end();) {
    if (it->at <= now) {
      due.append(std::move(*it));
      it = m_dueTasks.erase(it);
    } else {
      ++it;
    }
  }
  // Tasks are removed before they run, so a task that calls after() only appends and restarts the
  // timer.
  if (m_dueTasks.isEmpty() && m_dueTimer) m_dueTimer->stop();
  for (DueTask& task : due)
    task.task();
}

HttpResponse SandboxServer::handle(const HttpRequest& request) {
  // Running due tasks here means a clock that tests move takes effect on the next request, without
  // waiting for a timer tick.
  runDueTasks();
  record(request);
  if (const auto scripted = m_scripts.constFind(request.path); scripted != m_scripts.constEnd())
    return *scripted;
  if (request.path.startsWith(QLatin1String("/images/")))
    return serveImage(request.path.mid(int(sizeof("/images/")) - 1));
  if (const auto raw = m_routes.constFind(request.path); raw != m_routes.constEnd())
    return (*raw)(request);

  const auto route = m_endpoints.constFind(request.path);
  if (route == m_endpoints.constEnd()) return HttpResponse{404, "text/plain", "not found"};
  const SandboxEndpoint& endpoint = route->endpoint;
  if (request.method != endpoint.method)
    return HttpResponse{405, "text/plain", "method not allowed"};

  // The key pair is looked up by settingsName, or by the endpoint path's last segment when
  // settingsName is empty.
  const QString name =
      endpoint.settingsName.isEmpty() ? endpoint.path.section('/', -1) : endpoint.settingsName;
  const EndpointKeyPair keys = ServerSettings::shared().keyPair(endpoint.area, name);
  const auto params = verify(endpoint, request, keys);
  // A request that fails verification gets HTTP 200 carrying the failure envelope.
  if (!params) return failure(kTokenFailureText);
  SandboxRequest sandboxRequest{request, *this, *params,
                                QString::fromUtf8(request.header("wlp-server")).section(',', 0, -2),
                                keys};
  return route->handler(sandboxRequest);
}

bool sandboxWaitUntil(const std::function<bool()>& done, int maxMs) {
  QDeadlineTimer deadline(maxMs);
  // The condition is checked before the deadline, so one that is already true returns true even
  // with maxMs 0. Each pass waits at most 20 ms for events.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}
