#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

class QTcpServer;
class QTcpSocket;

struct HttpRequest {
  QByteArray method;
  QByteArray target;  // as received, e.g. "/wlp/basic//queryNotify.do?appid=..."
  QString path;       // percent-decoded, without the query
  QByteArray query;   // raw, without "?"
  QHash<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;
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
// and the tests; it listens on 127.0.0.1 alone.
class HttpServer : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  explicit HttpServer(QObject* parent = nullptr);
  ~HttpServer() override;

  // 0 picks a free port.
  bool listen(quint16 port = 0);
  void close();
  quint16 port() const;
  void setHandler(Handler handler) { m_handler = std::move(handler); }

  // "a=1&b=%E4%B8%AD" to a map ("+" reads as a space).
  static QVariantMap parseForm(const QByteArray& form);

 private:
  void onConnection();
  void onReadable(QTcpSocket* socket);

  QTcpServer* m_server;
  Handler m_handler;
  QHash<QTcpSocket*, QByteArray> m_buffers;
};
