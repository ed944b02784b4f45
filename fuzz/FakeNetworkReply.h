#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// A finished network reply made from raw HTTP reply bytes, handed to the app
// where the network's reply would arrive. The bytes are read as a server's
// answer: status line, header lines, an empty line, the body (cut to
// Content-Length when it gives one). Bytes that do not start with "HTTP/" are
// a connection the server closed without an answer. Status codes of 400 and up
// carry the errors Qt's own HTTP backend gives them. The reply announces its
// end on the next turn of the event loop, as a real one does.
class FakeNetworkReply : public QNetworkReply {
  Q_OBJECT
 public:
  FakeNetworkReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request,
                   const QByteArray& http, QObject* parent);

  void abort() override;
  qint64 bytesAvailable() const override;
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;

 private:
  void parse(const QByteArray& http);
  void complete();

  QByteArray m_body;
  qint64 m_offset = 0;
  bool m_done = false;
};
