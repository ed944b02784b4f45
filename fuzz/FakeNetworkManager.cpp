/*
 * Counts each request and answers it with a FakeNetworkReply, parented here, parsed from the
 * current reply bytes.
 */
#include "FakeNetworkManager.h"

#include "FakeNetworkReply.h"

QNetworkReply* FakeNetworkManager::createRequest(Operation op, const QNetworkRequest& request,
                                                 QIODevice* outgoingData) {
  Q_UNUSED(outgoingData);
  ++m_requests;
  return new FakeNetworkReply(op, request, m_http, this);
}
