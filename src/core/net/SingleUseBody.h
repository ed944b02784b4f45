#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QNetworkReply>

// A request body that can be read once and never rewound.
//
// Qt's HTTP stack sends a request again, on a new connection, when the server
// closes the connection before any byte of the reply arrived, provided it can
// rewind the body. A server that read the request and then went away may
// still have carried it out (a purchase, a sign-in), so the app never lets a
// request be sent twice: every request goes out with one of these bodies
// (an empty one for GET), read straight from the device rather than from a
// copy Qt keeps, and a resend attempt fails the request instead.
class SingleUseBody : public QIODevice {
  Q_OBJECT
 public:
  explicit SingleUseBody(QByteArray data, QObject* parent = nullptr);

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;
  // Always refused: the body cannot be sent again.
  bool reset() override { return false; }
  qint64 size() const override { return m_data.size(); }
  // Whether the whole body has been read: Qt reads it only to write it to a
  // connection, so a body never read in full never reached a server whole.
  bool wasReadWhole() const { return m_read == m_data.size(); }
  // Whether a request that ended with `error` and no answer never reached a
  // server: the connection was refused, the host not found, or its body
  // (none for a request whose body Qt keeps) was never read whole. Any other
  // such request went out whole, and the server may have acted on it.
  static bool neverLeft(QNetworkReply::NetworkError error, const SingleUseBody* body);

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray m_data;
  qint64 m_read = 0;
};
