/*
 * Posts form-encoded requests to the payment page and turns its JSON replies into plain results.
 * post() does the transport and the JSON check; openOrder reads the order's subject, amount and
 * session; choose sends a choice with that session and gets the return address back. Each callback
 * runs when its reply finishes.
 */
#include "platform/AlipayPageClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QUrlQuery>

#include "platform/PlatformLog.h"

namespace {
constexpr int kTimeoutMs = 30000;
}

AlipayPageClient::AlipayPageClient(const QString& pageURL, QObject* parent)
    : QObject(parent), m_pageURL(pageURL), m_net(new QNetworkAccessManager(this)) {}

void AlipayPageClient::post(const QString& url, const QByteArray& form,
                            std::function<void(const QVariantMap&, const QString&)> done) {
  QNetworkRequest request{QUrl(url)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  request.setRawHeader("Accept", "application/json");
  // A transfer with no bytes moving for 30 s is aborted and reported through the error path like
  // any other network failure.
  request.setTransferTimeout(kTimeoutMs);
  QNetworkReply* reply = m_net->post(request, form);
  connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
      // A failure passes an empty map with a text, while success passes a null QString, which the
      // callers test with isNull().
      done({}, reply->errorString());
      return;
    }
    const QJsonDocument json = QJsonDocument::fromJson(reply->readAll());
    if (!json.isObject()) {
      done({}, QStringLiteral("支付页面无法读取"));
      return;
    }
    done(json.object().toVariantMap(), QString());
  });
}

void AlipayPageClient::openOrder(const QString& orderString, const QString& scheme,
                                 PageBlock done) {
  QUrlQuery form;
  form.addQueryItem("order", QString::fromLatin1(QUrl::toPercentEncoding(orderString)));
  form.addQueryItem("scheme", QString::fromLatin1(QUrl::toPercentEncoding(scheme)));
  post(m_pageURL, form.toString(QUrl::FullyEncoded).toLatin1(),
       [done = std::move(done)](const QVariantMap& reply, const QString& error) {
         Page page;
         const QVariantMap data = reply.value("data").toMap();
         // The order counts as accepted only with no transport error and a status of "0"; for
         // example, status "1" gives ok false, with the page's msg as the message.
         page.ok = error.isNull() && reply.value("status").toString() == QLatin1String("0");
         page.message = error.isNull() ? reply.value("msg").toString() : error;
         page.subject = data.value("subject").toString();
         page.totalFee = data.value("total_fee").toString();
         page.session = data.value("session").toString();
         done(page);
       });
}

void AlipayPageClient::choose(const QString& session, int choice, ChoiceBlock done) {
  const QByteArray form =
      "session=" + QUrl::toPercentEncoding(session) + "&choice=" + QByteArray::number(choice);
  post(m_pageURL + QStringLiteral("/confirm"), form,
       [done = std::move(done)](const QVariantMap& reply, const QString& error) {
         const QString url = reply.value("data").toMap().value("returnURL").toString();
         // A reply without a returnURL counts as a failure even when the transport worked.
         if (!error.isNull() || url.isEmpty()) {
           qCWarning(lcPlatform).noquote()
               << "payment page:" << (error.isNull() ? reply.value("msg").toString() : error);
           // A null URL is ChoiceBlock's failure signal; the message is either the transport error
           // or the page's msg.
           done(QString(), error.isNull() ? reply.value("msg").toString() : error);
           return;
         }
         done(url, reply.value("msg").toString());
       });
}
