#pragma once

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include "core/net/ApiEndpoint.h"
#include "core/net/CommonAPI.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

// A client of an in-process sandbox that speaks its protocol by hand: plain
// forms, encoded requests of a signed-in account (the "wlp-server" header and
// the token), JSON replies. For tests that act as any client may, not as the
// app does.
class SandboxClient {
 public:
  explicit SandboxClient(SandboxServer& server) : m_server(server) {}

  // Signs the sample account in; false when it cannot.
  bool signIn(const QString& phone, const QString& password) {
    const QVariantMap* account = SandboxUsers::of(m_server).signIn(phone, password);
    if (!account) return false;
    m_accountId = account->value("accountId").toString();
    m_sign = account->value("sign").toString();
    return true;
  }
  // Speaks for an account signed in by other means (a social sign-in).
  void useAccount(const QVariantMap& account) {
    m_accountId = account.value("accountId").toString();
    m_sign = account.value("sign").toString();
  }
  QString accountId() const { return m_accountId; }
  QString sign() const { return m_sign; }

  // The reply's body to a form posted to `path` (with the account's sign in
  // "wlp-server" when `signed_`).
  QByteArray post(const QString& path, const QByteArray& form, bool signed_ = true) {
    QNetworkRequest request(QUrl(m_server.baseURL() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    if (signed_) request.setRawHeader("wlp-server", (m_sign + ",1.0").toUtf8());
    QNetworkReply* reply = m_net.post(request, form);
    sandboxWaitUntil([reply] { return reply->isFinished(); });
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
  }
  static QByteArray formOf(const QVariantMap& values) {
    QByteArrayList pairs;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
      pairs << QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it->toString());
    return pairs.join('&');
  }
  static QVariantMap json(const QByteArray& body) {
    return QJsonDocument::fromJson(body).toVariant().toMap();
  }
  // A plain form to `path`, its JSON reply.
  QVariantMap plain(const QString& path, const QVariantMap& form) {
    return json(post(path, formOf(form)));
  }
  // An encoded request of the signed-in account (or, not `asUser`, over the
  // empty sign): `encrypted` under the endpoint's keys with the token, `plain`
  // as it is; its JSON reply.
  QVariantMap encoded(const ApiEndpoint& endpoint, const QVariantMap& encrypted,
                      const QVariantMap& plain = {}, bool asUser = true) {
    const EndpointKeyPair keys = endpoint.keys();
    const auto form = CommonAPI::encodeForm(encrypted, plain, asUser ? m_sign : QString(""),
                                            keys.desKey, keys.tokenKey);
    if (!form) return {};
    if (endpoint.method == HttpMethod::Get) return json(get("/" + endpoint.path() + '?' + *form));
    return json(post("/" + endpoint.path(), *form));
  }
  QByteArray get(const QString& pathAndQuery) {
    QNetworkRequest request(QUrl(m_server.baseURL() + pathAndQuery));
    request.setRawHeader("wlp-server", (m_sign + ",1.0").toUtf8());
    QNetworkReply* reply = m_net.get(request);
    sandboxWaitUntil([reply] { return reply->isFinished(); });
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
  }

 private:
  SandboxServer& m_server;
  QNetworkAccessManager m_net;
  QString m_accountId;
  QString m_sign;
};
