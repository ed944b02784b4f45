#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

// A bare HTTP/1.1 peer on 127.0.0.1 for the failures a real server can show:
// it reads each request whole (headers and Content-Length body) and then does
// what the test asks for that request: answer at once, stall (never answer,
// keep the connection), or drop the connection without a word.
class RawPeer : public QObject {
  Q_OBJECT
 public:
  // Answer, or stall, or drop the connection unanswered, or send only the
  // reply's head (its body follows with sendBody()).
  enum class Action { Answer, Stall, Drop, HeadOnly };
  // Called for each complete request, with its number (0 first).
  using Policy = std::function<Action(int index, const QByteArray& head)>;

  explicit RawPeer(Policy policy, QObject* parent = nullptr);
  ~RawPeer() override;

  QString url(const QString& path) const;
  // Complete requests read so far, every connection counted.
  int requests() const { return m_requests; }
  int connections() const { return m_connections; }
  // Connections still open (the client has not closed them).
  int openConnections() const;
  // The body sent with Action::Answer.
  QByteArray answer = R"({"status":"0","msg":"ok"})";
  // Answers without a Content-Length: the body comes in chunks, its size
  // known only at the last one.
  bool chunked = false;
  // Sends part of `answer` as the body of the replies begun with HeadOnly.
  void sendBody(const QByteArray& part);
  // Closes every open connection, as a server does with idle keep-alive ones:
  // its own side first; each still counts in openConnections() until the
  // client has seen that and closed its side too.
  void closeConnections();

 private:
  void onReadable(QTcpSocket* socket);

  QTcpServer* m_server;
  Policy m_policy;
  int m_requests = 0;
  int m_connections = 0;
  QList<QTcpSocket*> m_halfDone;
};
