#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>

// A network access manager that never touches the network: every request is
// answered with a FakeNetworkReply made from the raw HTTP bytes set last.
class FakeNetworkManager : public QNetworkAccessManager {
  Q_OBJECT
 public:
  using QNetworkAccessManager::QNetworkAccessManager;

  void setReplyBytes(const QByteArray& http) { m_http = http; }
  int requestCount() const { return m_requests; }

 protected:
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                               QIODevice* outgoingData) override;

 private:
  QByteArray m_http;
  int m_requests = 0;
};
