#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QTimer;

struct HttpRequest {
  QByteArray method;
  QByteArray target;  // as received, e.g. "/wlp/basic//queryNotify.do?appid=..."
  QString path;       // percent-decoded, without the query
  QByteArray query;   // raw, without "?"
  QHash<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;
  // The body's length as received (a kept copy of the request may hold less).
  qsizetype bodySize = 0;
  // The query's pairs, then the form body's (the body wins on a clash).
  QVariantMap params;

  QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
};

struct HttpResponse {
  int status = 200;
  QByteArray contentType = "text/html;charset=UTF-8";
  QByteArray body;
  // Never answered: the connection stays open without a reply (time-outs).
  bool hang = false;
};

// A small HTTP/1.1 server on the main thread's event loop: keep-alive,
// Content-Length bodies, one handler for every request. Only for the sandbox
// and the tests; it listens on 127.0.0.1 alone. A connection with no traffic
// for idleTimeout() (a kept-alive one between requests, one whose reply never
// comes, or one whose client stopped reading its replies) is closed, never one
// whose next request has begun to arrive (bytes waiting count as traffic), and so
// is one whose unfinished request began longer ago than that: a request is
// timed from its first byte, so a trickle of bytes cannot keep it open.
//
// Its memory is bounded in total, whatever the clients do:
// - at most kMaxConnections connections; one more closes the connection that
//   has been quiet longest to make room, so clients that open sockets and
//   leave them idle cannot lock others out;
// - the bodies of unfinished requests together hold at most
//   kMaxBufferedBodyBytes (each at most kMaxBodyBytes, each header
//   kMaxHeaderBytes); a request past that is answered 503 and closed;
// - a connection whose client leaves more than kMaxUnreadReplyBytes of
//   replies unread is not read (nor its requests handled) until it reads, so
//   pipelined requests wait in the client's socket, not here.
class HttpServer : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;
  // Milliseconds on a monotonic clock.
  using Clock = std::function<qint64()>;
  static constexpr qint64 kDefaultIdleTimeoutMs = 30000;
  static constexpr int kMaxConnections = 64;
  static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
  static constexpr qsizetype kMaxBodyBytes = 4 * 1024 * 1024;
  static constexpr qsizetype kMaxBufferedBodyBytes = 32 * 1024 * 1024;
  static constexpr qsizetype kMaxUnreadReplyBytes = 256 * 1024;

  explicit HttpServer(QObject* parent = nullptr);
  ~HttpServer() override;

  // 0 picks a free port.
  bool listen(quint16 port = 0);
  void close();
  quint16 port() const;
  void setHandler(Handler handler) { m_handler = std::move(handler); }

  // How long a connection may stay without traffic; 0 keeps them all open.
  void setIdleTimeout(qint64 ms);
  qint64 idleTimeout() const { return m_idleTimeoutMs; }
  // The clock idle times are measured on (a steady clock by default); tests
  // set their own and call closeIdleConnections() after moving it on.
  void setClock(Clock clock);
  // The time on that clock.
  qint64 now() const { return m_clock(); }
  // Closes every connection idle for longer than idleTimeout(), or whose
  // unfinished request began longer ago than that. Runs by itself every few
  // seconds.
  void closeIdleConnections();
  int connectionCount() const { return int(m_connections.size()); }
  // Bytes held for the bodies of unfinished requests, all connections together.
  qsizetype bufferedBodyBytes() const { return m_bufferedBodies; }
  // Bytes of replies written but not yet taken by the clients.
  qint64 unsentReplyBytes() const;
  // Bytes received and not yet handled, all connections together.
  qsizetype heldRequestBytes() const;

  // A fault to test clients with: the next request to arrive (for a path
  // ending in `pathEnd`, when one is given) is met by closing its connection
  // at once, the request unread and unanswered, as a server does whose
  // keep-alive time runs out just as a kept-alive connection's next request
  // comes (the client sees the same on a new connection). Once;
  // droppedRequests() counts the requests dropped so.
  void dropNextRequest(const QString& pathEnd = {}) {
    m_dropNextRequest = true;
    m_dropPath = pathEnd;
  }
  int droppedRequests() const { return m_droppedRequests; }

  // A fault to test clients with: the next `count` requests for a path ending
  // in `pathEnd` (and, when `params` are given, carrying each of those
  // parameters with that value) are handled as usual, so what they ask for is
  // done, and their connection is then closed before any byte of the answer,
  // as when the answer is lost on its way back (a proxy or a phone network
  // dropping the connection). A negative count loses every such answer until
  // loseAnswers() is called again for that path; a count of 0 stops it (with
  // no path and no parameters: every one). Faults of different paths stand
  // side by side. lostAnswers() counts the answers lost so.
  // With `after`, that many matching requests first go through untouched.
  void loseAnswers(const QString& pathEnd, int count = 1, const QVariantMap& params = {},
                   int after = 0);
  int lostAnswers() const { return m_lostAnswers; }

  // A fault to test clients with: the next `count` requests that match as for
  // loseAnswers() are handled as usual, so what they ask for is done, and
  // their answer is replaced by a 200 carrying `body` (an HTML page's type),
  // as when a proxy or a gateway on the way back mangles it: the client reads
  // a success that says nothing (an empty `body`) or nonsense. A negative
  // count garbles every such answer until garbleAnswers() is called again; a
  // count of 0 stops it. garbledAnswers() counts the answers garbled so.
  void garbleAnswers(const QString& pathEnd, int count = 1, const QByteArray& body = {},
                     const QVariantMap& params = {});
  int garbledAnswers() const { return m_garbledAnswers; }

  // A fault to test clients with: the next `count` requests that match as for
  // loseAnswers() are handled as usual, so what they ask for is done, and
  // their answer is held: the connection stays open and nothing is written,
  // as behind a proxy or a server that stalls. A negative count holds every
  // such answer until holdAnswers() is called again; a count of 0 stops it.
  // heldAnswers() counts the answers held so. A held connection goes when its
  // client gives up on it, at the idle time-out, or when
  // releaseHeldAnswers() writes what was held (to clients still waiting) and
  // serves the connections again.
  void holdAnswers(const QString& pathEnd, int count = 1, const QVariantMap& params = {},
                   int after = 0);
  int heldAnswers() const { return m_heldAnswers; }
  // Connections whose answer is held now.
  int connectionsHeld() const;
  // Writes the `count` answers held longest (all when negative), in the order
  // they were held: a server answering each request late by the same time.
  void releaseHeldAnswers(int count = -1);

  // A fault to test clients with: the next `count` requests that match as for
  // loseAnswers() are not handled yet, so nothing they ask for is done and
  // nothing is written, as with a server slower than its clients' time-outs;
  // their connection reads nothing more meanwhile. handleDelayedRequests()
  // handles them in turn (what they ask for is done then), whether or not
  // their client still waits, and writes each answer to a client still
  // waiting. At most kMaxConnections requests wait so; one more is handled at
  // once. delayedRequests() counts the requests delayed so.
  void delayRequests(const QString& pathEnd, int count = 1, const QVariantMap& params = {},
                     int after = 0);
  int delayedRequests() const { return m_delayedRequests; }
  // Connections whose request is delayed now, not handled yet.
  int connectionsDelayed() const;
  void handleDelayedRequests();

  // "a=1&b=%E4%B8%AD" to a map ("+" reads as a space).
  static QVariantMap parseForm(const QByteArray& form);

 private:
  struct Connection {
    QByteArray buffer;  // received, not yet handled
    qint64 lastActive = 0;
    qint64 requestStarted = -1;  // the unfinished request's first byte; -1: none
    qsizetype bodyHeld = 0;      // its share of kMaxBufferedBodyBytes
    // An answer held by holdAnswers(), written by releaseHeldAnswers(); the
    // connection reads nothing more until then.
    std::optional<QByteArray> heldAnswer;
    quint64 heldOrder = 0;        // when it was held, among the answers held
    bool closeAfterHeld = false;  // the held answer's request asked to close
    // A request delayed by delayRequests(), not handled yet; the connection
    // reads nothing more until then.
    bool delayed = false;
  };
  struct DelayedRequest {
    QPointer<QTcpSocket> socket;
    HttpRequest request;
  };
  // Requests the fault switches of loseAnswers(), garbleAnswers() and
  // holdAnswers() match.
  struct AnswerFault {
    QString pathEnd;
    QVariantMap params;
    int count = 0;
    int after = 0;  // matching requests still to let through first
    // Whether the fault takes `request` (and counts it down).
    bool take(const HttpRequest& request);
  };
  // The faults of one kind, one for each path (and parameters): setting one
  // again replaces it, so faults of different requests stand side by side.
  struct AnswerFaults {
    static constexpr int kMax = 16;
    QList<AnswerFault> faults;
    void set(AnswerFault fault);
    bool take(const HttpRequest& request);
  };
  void onConnection();
  // Closes the connection with the oldest traffic (to make room for a new one).
  void closeQuietest();
  void onReadable(QTcpSocket* socket);
  void dropConnection(QTcpSocket* socket, QHash<QTcpSocket*, Connection>::iterator it);
  // Closes the connection at once, nothing more written.
  void abortConnection(QTcpSocket* socket, QHash<QTcpSocket*, Connection>::iterator it);
  void onWritten(QTcpSocket* socket);
  // Refuses the connection's request with `status` and closes it.
  void refuse(QTcpSocket* socket, Connection& connection, int status);
  void releaseBody(Connection& connection);
  void restartSweep();

  QTcpServer* m_server;
  QTimer* m_sweep;
  Handler m_handler;
  Clock m_clock;
  qint64 m_idleTimeoutMs = kDefaultIdleTimeoutMs;
  QHash<QTcpSocket*, Connection> m_connections;
  qsizetype m_bufferedBodies = 0;
  bool m_dropNextRequest = false;
  QString m_dropPath;
  int m_droppedRequests = 0;
  AnswerFaults m_lose;
  int m_lostAnswers = 0;
  AnswerFaults m_hold;
  int m_heldAnswers = 0;
  quint64 m_holdCount = 0;  // answers held so far, for their order
  AnswerFaults m_delay;
  int m_delayedRequests = 0;
  QList<DelayedRequest> m_delayed;
  AnswerFault m_garble;
  QByteArray m_garbledBody;
  int m_garbledAnswers = 0;
};
