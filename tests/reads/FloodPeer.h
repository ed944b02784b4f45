#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

// An HTTP/1.1 peer on 127.0.0.1, on a thread of its own, that answers every
// request with a body of the size it was given: `head`, then filler, then
// `tail`. The body is framed as asked (a Content-Length; chunks; or no length,
// the connection closed at its end) and written as fast as the client takes
// it, never held whole: the peer holds a few hundred kilobytes however large
// the body, so the heap a test measures is the client's.
class FloodPeer {
 public:
  enum class Framing { Length, Chunked, HangUp };
  struct Reply {
    Framing framing = Framing::Length;
    qint64 bodyBytes = 0;
    QByteArray contentType = "application/json";
    QByteArray head;
    QByteArray tail;
  };

  explicit FloodPeer(const Reply& reply);
  ~FloodPeer();

  // http://127.0.0.1:PORT + path
  QString url(const QString& path) const;
  int requests() const { return m_state->requests.load(); }
  // Bytes that left for the client (handed to the system), all requests
  // together.
  qint64 bytesSent() const { return m_state->sent.load(); }
  // Connections the client closed before their reply's end.
  int cutShort() const { return m_state->cutShort.load(); }

  struct State {
    std::atomic<int> requests{0};
    std::atomic<qint64> sent{0};
    std::atomic<int> cutShort{0};
  };

 private:
  std::shared_ptr<State> m_state = std::make_shared<State>();
  QThread m_thread;
  quint16 m_port = 0;
};
