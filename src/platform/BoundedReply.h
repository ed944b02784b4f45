#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <functional>

class QNetworkReply;
class QNetworkRequest;

// Takes in the body of a network reply without ever holding much more than a
// limit of it, however the peer frames it: with a Content-Length, in chunks,
// or without a length, ended by hanging up.
//
// Qt reads replies on its own network thread and, left alone, takes in all
// that a peer sends, however late the app looks at it: a size check on the
// main thread then comes after the bytes are held. Here Qt keeps at most
// kQtBuffer bytes of the reply (its thread stops reading the socket until they
// are read out), the body moves into the reader's own buffer as it comes, and
// the reply is aborted as soon as the length the peer announced, or the bytes
// received, pass the limit. Compressed bodies are counted as they unpack.
//
// Qt hands the buffer's size to its thread by a queued call: read() makes it
// within microseconds of the request going out. A request with a body cannot
// be answered before it (its body comes from this thread, after the size); a
// request without one (a GET) is answered a network round trip later, far
// longer, so only a peer answering within those microseconds, while this
// thread is held up exactly then, could be read ahead of it.
//
// Every reader of the app sends its requests made ready by prepare() and
// hands the reply to read() as soon as it is sent; read() counts it among the
// requests in flight (NetworkActivity) until it finished.
class BoundedReply : public QObject {
  Q_OBJECT
 public:
  // Qt's own buffer for a reply, so Qt holds this much at most besides the
  // body taken in (a smaller reply never waits for the main thread).
  static constexpr qint64 kQtBuffer = 1024 * 1024;

  struct Result {
    QNetworkReply* reply = nullptr;  // finished; deleted after `done`
    QByteArray body;                 // empty when tooLarge
    bool tooLarge = false;           // refused past the limit (the reply was aborted)
  };
  using Done = std::function<void(const Result& result)>;

  // HTTP/1.1 only: Qt's HTTP/2 reads every stream ahead of the app whatever
  // the reply's buffer, HTTP/1.1 stops at it. Idle connections are kept as
  // KeptAliveConnections says.
  static void prepare(QNetworkRequest& request);

  // Reads `reply`, just sent, keeping at most `limit` bytes of its body.
  // `done` runs once, on the main thread, when the reply finished (refused,
  // failed or whole), unless `context` is gone by then; the reply is deleted
  // later. A reply destroyed before it finished ends without `done`. The
  // reader is a child of the reply; `context` must be given.
  static BoundedReply* read(QNetworkReply* reply, qint64 limit, QObject* context, Done done);
  // Ends the reading of `reply` (if read() is reading it) without `done`,
  // and aborts the reply, which is deleted later.
  static void cancel(QNetworkReply* reply);

 private:
  BoundedReply(QNetworkReply* reply, qint64 limit, QObject* context, Done done);
  void checkAnnounced();
  // Moves what Qt holds into the body; false once past the limit.
  bool take();
  void refuse();
  void finish();

  QNetworkReply* m_reply;
  qint64 m_limit;
  QPointer<QObject> m_context;
  Done m_done;
  QByteArray m_body;
  bool m_tooLarge = false;
  bool m_ended = false;
};
