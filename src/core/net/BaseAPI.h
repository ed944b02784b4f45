#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/net/ResultStatus.h"
#include "platform/BoundedReply.h"

class QNetworkAccessManager;
class QNetworkReply;
class SingleUseBody;
class TransferWatch;

// Completion of every request: the reply when it is a JSON dictionary (with
// its "msg", a null QString when absent, and Ok), else nothing, one of the
// two fixed failure texts and how the request failed: Failed when it never
// left (a refused connection, an unknown host, a body not sent whole, a
// request refused before sending), Unanswered when it went out and no
// readable answer came back, so the server may have acted on it. `ok` reads
// as a bool (true only for Ok) and says nothing of the reply's "status".
using APIResultBlock = std::function<void(const std::optional<QVariantMap>& json,
                                          const QString& msg, ResultStatus ok)>;
// The same completion with the reply as the parsed JSON object, for the
// requests whose replies are read straight into records: no QVariant copy of
// the reply is made.
using JsonResultBlock = std::function<void(const std::optional<QJsonObject>& json,
                                           const QString& msg, ResultStatus ok)>;

// Whether a request may go out again. Qt sends a request once more, on a new
// connection, when the kept-alive connection it went out on turns out closed
// before any byte of the reply came back (the server closed it as it came).
// That is safe for a request that only reads; a server may have acted on any
// other request it never answered.
enum class Delivery {
  // Never sent twice: such a request fails with the network text instead.
  Once,
  // A read: sent again on a new connection when its connection was found
  // closed before any byte of the reply.
  AgainIfUnanswered,
};

// The app's one HTTP layer. post() sends the parameters form-encoded in the
// body, get() appends them to the URL's query. Every request carries the
// header "wlp-server: <sign>,<short version>" with the signed-in user's sign
// (read when the request is built; empty when signed out).
//
// Call it on the main thread. The block is called exactly once, later, on the
// main thread. A request is sent at most once unless its Delivery says it
// only reads: Qt's resend after a dropped connection is switched off for the
// others (a server may have acted on a request it never answered), and such a
// request fails with the network text and Unanswered. Idle connections are dropped before a
// server would close them (KeptAliveConnections). There is no
// cancellation. A request whose server stays silent for transferTimeout() ms
// once it went out fails with the network text, so no screen waits forever;
// time spent queued for one of Qt's connections to the host is not counted
// (see TransferWatch; timed on the main queue's clock). A reply larger than
// replySizeLimit() bytes is refused as soon as its length shows (the header,
// or the bytes received so far) and fails with the network text, so a hostile
// or broken server cannot make the app hold and parse any amount of data:
// the app never holds much more than the limit of it (see BoundedReply).
// https addresses keep Qt's certificate checks (never ignored). A reply whose
// "msg" ends the session (SessionEndingReplies) signs the user out before the
// block runs, when the request was sent under the sign still in use.
class BaseAPI : public QObject {
  Q_OBJECT
 public:
  static const QString kDataFailureText;     // "数据获取失败"
  static const QString kNetworkFailureText;  // "网络错误,请检查网络设置!"
  static constexpr int kDefaultTransferTimeoutMs = 30000;
  // Far above any real reply: the largest list the sandbox sends is under
  // 64 KB.
  static constexpr qint64 kDefaultReplySizeLimit = 8 * 1024 * 1024;

  static BaseAPI& sharedAPI();

  QNetworkAccessManager* manager();
  // Takes the manager over (it becomes a child of the layer).
  void setManager(QNetworkAccessManager* manager);

  void post(const QString& url, const QVariantMap& params, APIResultBlock result,
            Delivery delivery = Delivery::Once);
  void get(const QString& url, const QVariantMap& params, APIResultBlock result,
           Delivery delivery = Delivery::Once);
  // The same requests with the form already encoded (what formEncode() gives
  // for the parameters); a JsonResultBlock gets the reply as the parsed object.
  void postForm(const QString& url, const QByteArray& form, APIResultBlock result,
                Delivery delivery = Delivery::Once);
  void getForm(const QString& url, const QByteArray& form, APIResultBlock result,
               Delivery delivery = Delivery::Once);
  void postForm(const QString& url, const QByteArray& form, JsonResultBlock result,
                Delivery delivery = Delivery::Once);
  void getForm(const QString& url, const QByteArray& form, JsonResultBlock result,
               Delivery delivery = Delivery::Once);

  int transferTimeout() const { return m_timeoutMs; }
  void setTransferTimeout(int ms) { m_timeoutMs = ms; }
  qint64 replySizeLimit() const { return m_replySizeLimit; }
  void setReplySizeLimit(qint64 bytes) { m_replySizeLimit = bytes; }

  // Building blocks, public for the tests and the sandbox.
  // Every character that may not stand in a URL is percent-escaped (UTF-8).
  static QUrl escapedURL(const QString& url);
  // "k=v&k2=v2", keys in ascending order, both sides percent-escaped.
  static QByteArray formEncode(const QVariantMap& params);
  static bool isAcceptedContentType(const QByteArray& contentTypeHeader);
  // The "wlp-server" value for a sign.
  static QByteArray serverHeader(const QString& sign);
  // What a received body (of a reply that passed the transport checks) gives
  // the block: the dictionary and its "msg" (a null QString when absent) and
  // true; or nothing, the network text for a body of another content type or
  // that is not JSON, the data text for an empty body or JSON that is not a
  // dictionary, and false.
  struct Reply {
    std::optional<QJsonObject> json;
    QString msg;
    bool ok = false;
  };
  static Reply readBody(const QByteArray& body, const QByteArray& contentTypeHeader);
  // Calls `result` with (nothing, msg, false) on the main queue's next turn;
  // for requests that are refused before they are sent.
  static void failLater(APIResultBlock result, const QString& msg);
  static void failLater(JsonResultBlock result, const QString& msg);

 private:
  BaseAPI();
  void send(const QByteArray& verb, const QString& url, const QByteArray& form,
            JsonResultBlock result, Delivery delivery);
  // `body` is the request's single-use body (none for a read).
  void watch(QNetworkReply* reply, SingleUseBody* body, JsonResultBlock result);
  static void finish(const BoundedReply::Result& read, const SingleUseBody* body,
                     const JsonResultBlock& result);

  QPointer<QNetworkAccessManager> m_manager;
  QPointer<TransferWatch> m_watch;
  int m_timeoutMs = kDefaultTransferTimeoutMs;
  qint64 m_replySizeLimit = kDefaultReplySizeLimit;
};
