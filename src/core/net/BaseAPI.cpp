#include "core/net/BaseAPI.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

#include "core/net/NetLog.h"
#include "core/net/NetSession.h"
#include "core/net/SessionEndingReplies.h"
#include "core/net/SingleUseBody.h"
#include "core/net/TransferWatch.h"
#include "platform/MainQueue.h"

const QString BaseAPI::kDataFailureText = QStringLiteral("数据获取失败");
const QString BaseAPI::kNetworkFailureText = QStringLiteral("网络错误,请检查网络设置!");

namespace {

// The reply handed to a block that takes it as a QVariantMap.
JsonResultBlock asMapBlock(APIResultBlock result) {
  return [result = std::move(result)](const std::optional<QJsonObject>& json, const QString& msg,
                                      ResultStatus ok) {
    if (!result) return;
    if (json)
      result(json->toVariantMap(), msg, ok);
    else
      result(std::nullopt, msg, ok);
  };
}

// How a request that got no readable answer failed: one that never reached a
// server is a plain failure; anything else went out whole and the server may
// have acted on it. A read has no single-use body: its errors alone decide.
ResultStatus noAnswer(QNetworkReply::NetworkError error, const SingleUseBody* body) {
  return SingleUseBody::neverLeft(error, body) ? ResultStatus::Failed : ResultStatus::Unanswered;
}

}  // namespace

BaseAPI::BaseAPI() : m_watch(new TransferWatch(this)) {}

BaseAPI& BaseAPI::sharedAPI() {
  static BaseAPI* api = new BaseAPI;
  return *api;
}

QNetworkAccessManager* BaseAPI::manager() {
  if (!m_manager) m_manager = new QNetworkAccessManager(this);
  return m_manager;
}

void BaseAPI::setManager(QNetworkAccessManager* manager) {
  if (m_manager == manager) return;
  if (m_manager) m_manager->deleteLater();
  m_manager = manager;
  if (manager) manager->setParent(this);
}

QUrl BaseAPI::escapedURL(const QString& url) {
  // Keeps the characters that structure a URL; escapes everything else,
  // spaces, Chinese and "%" included.
  return QUrl::fromEncoded(QUrl::toPercentEncoding(url, "!#$&'()*+,/:;=?@[]~"), QUrl::StrictMode);
}

QByteArray BaseAPI::formEncode(const QVariantMap& params) {
  QByteArray out;
  for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
    if (!out.isEmpty()) out += '&';
    out += QUrl::toPercentEncoding(it.key(), "[]");
    out += '=';
    out += QUrl::toPercentEncoding(it.value().toString(), "[]");
  }
  return out;
}

bool BaseAPI::isAcceptedContentType(const QByteArray& header) {
  const QByteArray type = header.split(';').first().trimmed().toLower();
  return type == "application/json" || type == "text/json" || type == "text/javascript" ||
         type == "text/html";
}

QByteArray BaseAPI::serverHeader(const QString& sign) {
  return (sign + ',' + QCoreApplication::applicationVersion()).toUtf8();
}

void BaseAPI::failLater(APIResultBlock result, const QString& msg) {
  MainQueue::main().post([result = std::move(result), msg] {
    if (result) result(std::nullopt, msg, false);
  });
}

void BaseAPI::failLater(JsonResultBlock result, const QString& msg) {
  MainQueue::main().post([result = std::move(result), msg] {
    if (result) result(std::nullopt, msg, false);
  });
}

void BaseAPI::post(const QString& url, const QVariantMap& params, APIResultBlock result,
                   Delivery delivery) {
  send("POST", url, formEncode(params), asMapBlock(std::move(result)), delivery);
}

void BaseAPI::get(const QString& url, const QVariantMap& params, APIResultBlock result,
                  Delivery delivery) {
  send("GET", url, formEncode(params), asMapBlock(std::move(result)), delivery);
}

void BaseAPI::postForm(const QString& url, const QByteArray& form, APIResultBlock result,
                       Delivery delivery) {
  send("POST", url, form, asMapBlock(std::move(result)), delivery);
}

void BaseAPI::getForm(const QString& url, const QByteArray& form, APIResultBlock result,
                      Delivery delivery) {
  send("GET", url, form, asMapBlock(std::move(result)), delivery);
}

void BaseAPI::postForm(const QString& url, const QByteArray& form, JsonResultBlock result,
                       Delivery delivery) {
  send("POST", url, form, std::move(result), delivery);
}

void BaseAPI::getForm(const QString& url, const QByteArray& form, JsonResultBlock result,
                      Delivery delivery) {
  send("GET", url, form, std::move(result), delivery);
}

void BaseAPI::send(const QByteArray& verb, const QString& url, const QByteArray& form,
                   JsonResultBlock result, Delivery delivery) {
  QUrl target = escapedURL(url);
  QByteArray body;
  if (verb == "GET") {
    if (!form.isEmpty()) {
      QByteArray encoded = target.toEncoded();
      encoded += (target.hasQuery() ? '&' : '?') + form;
      target = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    }
  } else {
    body = form;
  }
  if (!target.isValid() || target.scheme().isEmpty()) {
    qCWarning(lcNet) << "request refused: not a valid URL";
    failLater(std::move(result), kNetworkFailureText);
    return;
  }

  QNetworkRequest request(target);
  const QString sentSign = NetSession::currentSign();
  request.setRawHeader("wlp-server", serverHeader(sentSign));
  if (verb != "GET")
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
  BoundedReply::prepare(request);
  QNetworkReply* reply = nullptr;
  SingleUseBody* device = nullptr;
  if (delivery == Delivery::AgainIfUnanswered) {
    // A read: Qt keeps the body (or has none to send) and can send it again.
    reply = verb == "GET" ? manager()->get(request) : manager()->post(request, body);
  } else {
    // Sent at most once: the body is read straight from a device that cannot
    // be rewound, so Qt cannot send the request again after a dropped
    // connection (see SingleUseBody); such a request fails with the network
    // text. A GET carries the empty body too (Content-Length: 0), as Qt
    // resends only requests whose body it can rewind.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    device = new SingleUseBody(body);
    reply = verb == "GET" ? manager()->sendCustomRequest(request, verb, device)
                          : manager()->post(request, device);
    device->setParent(reply);
  }
  watch(reply, device,
        [sentSign, result = std::move(result)](const std::optional<QJsonObject>& json,
                                               const QString& msg, ResultStatus ok) {
          if (ok) SessionEndingReplies::signOutIfEnded(msg, sentSign);
          if (result) result(json, msg, ok);
        });
  // The reader started the transfer (Qt starts it on the next turn of the
  // event loop): it is on its way while the caller goes on (a screen building
  // its views), not only once the caller is done.
}

void BaseAPI::watch(QNetworkReply* reply, SingleUseBody* body, JsonResultBlock result) {
  m_watch->add(reply, m_timeoutMs / 1000.0);
  // The block runs once: when the reply finished, or with the network text if
  // the reply goes away unfinished (its manager was replaced).
  auto done = std::make_shared<bool>(false);
  auto shared = std::make_shared<JsonResultBlock>(std::move(result));
  QPointer<TransferWatch> watch = m_watch;
  // The body is the reply's child: gone with it.
  QPointer<SingleUseBody> sent = body;
  // A reply past the size limit is aborted as soon as its length shows, and
  // Qt's thread never reads far ahead of it (see BoundedReply).
  BoundedReply::read(reply, m_replySizeLimit, this,
                     [done, shared, watch, sent](const BoundedReply::Result& read) {
                       if (*done) return;
                       *done = true;
                       if (watch) watch->remove(read.reply);
                       finish(read, sent, *shared);
                     });
  connect(reply, &QObject::destroyed, this, [reply, done, shared, watch, sent] {
    if (*done) return;
    *done = true;
    if (watch) watch->remove(reply);
    // Its children go after this signal: the body is still there to ask.
    const ResultStatus status =
        sent ? noAnswer(QNetworkReply::UnknownNetworkError, sent) : ResultStatus::Failed;
    if (*shared) (*shared)(std::nullopt, kNetworkFailureText, status);
  });
}

void BaseAPI::finish(const BoundedReply::Result& read, const SingleUseBody* body,
                     const JsonResultBlock& result) {
  if (!result) return;
  QNetworkReply* reply = read.reply;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const bool transportOk =
      !read.tooLarge && reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
  if (!transportOk) {
    const ResultStatus failed = noAnswer(reply->error(), body);
    qCInfo(lcNet).noquote() << "request failed:" << reply->url().path() << "HTTP" << status
                            << reply->error()
                            << (failed.is(ResultStatus::Unanswered) ? "(sent)" : "(not sent)");
    result(std::nullopt, kNetworkFailureText, failed);
    return;
  }
  const Reply answer =
      readBody(read.body, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
  if (!answer.ok && answer.msg == kNetworkFailureText)
    qCInfo(lcNet).noquote() << "unacceptable reply from" << reply->url().path();
  // A reply that came back but cannot be read is no verdict on the request.
  result(answer.json, answer.msg, answer.ok ? ResultStatus::Ok : ResultStatus::Unanswered);
}

BaseAPI::Reply BaseAPI::readBody(const QByteArray& body, const QByteArray& contentTypeHeader) {
  if (body.trimmed().isEmpty()) return {std::nullopt, kDataFailureText, false};
  if (!isAcceptedContentType(contentTypeHeader)) return {std::nullopt, kNetworkFailureText, false};
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    // QJsonDocument holds only objects and arrays: a bare value (a string, a
    // number) is JSON too, read as the single element of an array around it,
    // but no dictionary.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || wrapped.array().size() != 1)
      return {std::nullopt, kNetworkFailureText, false};
    return {std::nullopt, kDataFailureText, false};
  }
  if (!doc.isObject()) return {std::nullopt, kDataFailureText, false};
  QJsonObject object = doc.object();
  const QVariant msg = object.value(QLatin1String("msg")).toVariant();
  return {std::move(object), msg.isNull() ? QString() : msg.toString(), true};
}
