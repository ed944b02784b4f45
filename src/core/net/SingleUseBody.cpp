/*
 * A read-only body that hands out its bytes once, counting how far it was read. neverLeft() uses
 * that count to tell a request that never reached a server from one that may have been carried
 * out.
 */
#include "core/net/SingleUseBody.h"

#include <cstring>

SingleUseBody::SingleUseBody(QByteArray data, QObject* parent)
    : QIODevice(parent), m_data(std::move(data)) {
  // Opened here, so Qt can read it without opening it.
  open(QIODevice::ReadOnly);
}

qint64 SingleUseBody::bytesAvailable() const {
  // Adds whatever QIODevice already holds in its own buffer to the unread remainder.
  return m_data.size() - m_read + QIODevice::bytesAvailable();
}

qint64 SingleUseBody::readData(char* data, qint64 maxSize) {
  const qint64 count = qMin(maxSize, qint64(m_data.size()) - m_read);
  // Once all bytes are read, -1 reports the end instead of 0.
  if (count <= 0) return -1;  // the end: nothing more will come
  std::memcpy(data, m_data.constData() + m_read, size_t(count));
  m_read += count;
  return count;
}

// A refused connection or unknown host never left; otherwise a 100-byte body read to 60 bytes
// never left, and a null body gives false.
bool SingleUseBody::neverLeft(QNetworkReply::NetworkError error, const SingleUseBody* body) {
  if (error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError)
    return true;
  return body && !body->wasReadWhole();
}
