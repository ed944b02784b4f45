#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "core/net/ServerSettings.h"
#include "server/HttpServer.h"

// Which sign the client mixed into a request's token.
enum class SandboxSign {
  Empty,   // the empty sign (endpoints that also serve signed-out users)
  Absent,  // no sign at all: "(null)" in the token
  User,    // the user's sign, taken from the "wlp-server" header
};

// One endpoint as the sandbox serves it.
struct SandboxEndpoint {
  QString area = {};           // settings group of its keys
  QString path = {};           // "wlp/molive_618/queryAllOpenOrOff.do" (as the client builds it)
  QStringList encrypted = {};  // parameter names sent as ciphertext, covered by "token"
  SandboxSign sign = SandboxSign::Empty;
  QByteArray method = "POST";
  QString settingsName = {};  // the entry in the area's group; the action by default
};

class SandboxServer;
class QTimer;

// What a route handler gets: the request with its encrypted values already
// decrypted (plain ones as sent), the endpoint's keys and reply helpers.
struct SandboxRequest {
  const HttpRequest& http;
  SandboxServer& server;
  QVariantMap params;
  QString sign;  // from the "wlp-server" header
  EndpointKeyPair keys;

  QString value(const QString& name) const { return params.value(name).toString(); }
};

using SandboxHandler = std::function<HttpResponse(SandboxRequest&)>;

// The local server that speaks the app's protocol with sample data.
//
// Each server area is one file sandbox/routes/<Area>Routes.cpp that defines
//   void register<Area>Routes(SandboxServer& server)
// (found by the build, no list to edit) and keeps its sample replies in
// sandbox/data/<area>/. A route:
//
//   server.addEndpoint({.area = "core", .path = "wlp/molive_618/queryAllOpenOrOff.do",
//                       .encrypted = {"appid"}},
//                      [](SandboxRequest& r) {
//                        return r.server.successEncrypted(
//                            r.server.sampleData("core/queryAllOpenOrOff.json"), r.keys);
//                      });
//
// Requests whose token does not check out, or whose ciphertexts do not
// decrypt, get a failure reply with a message and never data. Images under
// data/images/ are served at /images/<name>.
//
// Tests start one in-process on a free port and may script replies.
class SandboxServer : public QObject {
  Q_OBJECT
 public:
  static const QString kTokenFailureText;  // "请求校验失败,请重新登录"

  // Registers every area's routes. Reads keys from ServerSettings::shared().
  explicit SandboxServer(QObject* parent = nullptr);

  bool start(quint16 port = 0);
  quint16 port() const { return m_http.port(); }
  // "http://127.0.0.1:<port>"
  QString baseURL() const;

  void setDataDir(const QString& dir) {
    m_dataDir = dir;
    m_samples.clear();
  }
  QString dataDir() const { return m_dataDir; }

  void addEndpoint(const SandboxEndpoint& endpoint, SandboxHandler handler);
  // A raw route, answered without decryption or token check.
  void addRoute(const QString& path, HttpServer::Handler handler);
  void removeRoute(const QString& path);

  // Scripted replies for tests: every request to the path (with a leading
  // "/", query excluded) gets this reply until clearScripts().
  void script(const QString& path, const HttpResponse& reply);
  void clearScripts() { m_scripts.clear(); }
  // The last kRecordedRequests requests received, oldest first. Each keeps
  // at most kRecordedBodyBytes of its body (bodySize has the length sent) and
  // of its parameters' text, so a long run does not hoard what it was sent.
  static constexpr qsizetype kRecordedRequests = 256;
  static constexpr qsizetype kRecordedBodyBytes = 64 * 1024;
  const QList<HttpRequest>& received() const { return m_received; }
  void clearReceived() { m_received.clear(); }

  // The HTTP layer underneath: its idle timeout, its open connections.
  HttpServer& http() { return m_http; }

  // A sample file of data/, "${BASE}" replaced with baseURL(); nothing
  // when it is missing or not JSON. Each file is read and parsed once and
  // then served from memory; a file changed on disk is read again.
  QVariant sampleData(const QString& relativePath) const;
  // State a flow needs between requests (shakes left...), per server.
  QVariantMap& state() { return m_state; }
  // The next number of a draw that differs from call to call but repeats
  // from run to run, so a session can be walked again: a linear
  // congruential generator (0..2^31-1) kept in state() under `key`, from
  // `start`. Its low bits repeat quickly: take a small range from the high
  // ones.
  quint32 nextDraw(const QString& key, quint32 start);
  // A draw of the same generator in 0..bound-1 (bound 1..32768), every value
  // as likely: from the generator's top 15 bits, drawn again on the few
  // values past the last whole share of `bound`.
  quint32 nextDrawBelow(const QString& key, quint32 start, quint32 bound);

  // Runs `task` once `delayMs` have passed on the server's clock
  // (http().now(); tests set their own with http().setClock()). Due tasks run
  // before every request and on a short timer, and when runDueTasks() is
  // called after moving the clock on.
  void after(qint64 delayMs, std::function<void()> task);
  void runDueTasks();

  // Reply builders ("status" "0" on success).
  static HttpResponse json(const QVariant& body, int status = 200,
                           const QByteArray& contentType = "text/html;charset=UTF-8");
  static HttpResponse success(const QVariant& data, const QString& msg = QStringLiteral("成功"));
  // "data" as one Base64 DES text of its JSON, under the endpoint's DES key,
  // whatever its length.
  static HttpResponse successEncrypted(const QVariant& data, const EndpointKeyPair& keys,
                                       const QString& msg = QStringLiteral("成功"));
  // The listed fields of "data" (one object or each item of a list) encrypted.
  static QVariant encryptFields(const QVariant& data, const QStringList& fields,
                                const EndpointKeyPair& keys);
  static HttpResponse failure(const QString& msg, const QString& status = QStringLiteral("1"));
  // Whether a reply built here says the request succeeded.
  static bool succeeded(const HttpResponse& reply);

  // Decrypts and checks a request for an endpoint; nothing when the token or
  // a ciphertext is wrong.
  static std::optional<QVariantMap> verify(const SandboxEndpoint& endpoint,
                                           const HttpRequest& request, const EndpointKeyPair& keys);

 private:
  HttpResponse handle(const HttpRequest& request);
  void record(const HttpRequest& request);
  HttpResponse serveImage(const QString& name) const;

  struct Route {
    SandboxEndpoint endpoint;
    SandboxHandler handler;
  };
  HttpServer m_http;
  QString m_dataDir;
  QHash<QString, Route> m_endpoints;
  QHash<QString, HttpServer::Handler> m_routes;
  QHash<QString, HttpResponse> m_scripts;
  struct Sample {
    QVariant value;
    QString baseURL;  // what "${BASE}" was replaced with
    qint64 modified = 0;
    qint64 size = 0;
  };
  mutable QHash<QString, Sample> m_samples;
  QList<HttpRequest> m_received;
  QVariantMap m_state;
  struct DueTask {
    qint64 at;
    std::function<void()> task;
  };
  QList<DueTask> m_dueTasks;
  QTimer* m_dueTimer = nullptr;
};

// Waits, running the event loop, until `done` is true or `maxMs` passed; for
// tests and tools that talk to an in-process server. The limit is only a
// safety net; nothing waits for it to pass.
bool sandboxWaitUntil(const std::function<bool()>& done, int maxMs = 10000);
