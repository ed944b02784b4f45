// The payment app's page: takes a signed order string, checks its RSA
// signature with the sandbox key's public half and the order against the
// open money orders, shows subject and amount, and answers the user's choice
// with the return address that carries the result. Asked with
// "Accept: application/json" it answers in JSON (the desktop stand-in);
// otherwise in HTML.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include "core/net/ServerSettings.h"
#include "server/SandboxPurchases.h"
#include "server/SandboxServer.h"

namespace {

constexpr int kProcessingSeconds = 3;

bool wantsJson(const HttpRequest& http) {
  return http.header("accept").contains("application/json");
}

HttpResponse pageFailure(const HttpRequest& http, const QString& msg) {
  if (wantsJson(http)) return SandboxServer::failure(msg);
  return HttpResponse{200, "text/html;charset=UTF-8",
                      ("<html><body><p>" + msg.toHtmlEscaped() + "</p></body></html>").toUtf8(),
                      false};
}

// RSASSA-PKCS1-v1_5 with SHA-1 over `content`, checked with the public key file.
bool verifySignature(const QByteArray& content, const QByteArray& signature) {
  QFile file(ServerSettings::shared().plainPath("alipay", "public_key_file"));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray pem = file.readAll();
  BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (!key) return false;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const bool ok =
      ctx && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, key) == 1 &&
      EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.constData()),
                       size_t(signature.size()),
                       reinterpret_cast<const unsigned char*>(content.constData()),
                       size_t(content.size())) == 1;
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  return ok;
}

QMap<QString, QString> pairsOf(const QString& text) {
  static const QRegularExpression pair(QStringLiteral("(?:^|&)([A-Za-z_]+)=\"([^\"]*)\""));
  QMap<QString, QString> pairs;
  for (auto it = pair.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    pairs.insert(m.captured(1), m.captured(2));
  }
  return pairs;
}

QVariantMap orders(SandboxServer& server) {
  return server.state().value("wallet/orders").toMap();
}

void updateOrder(SandboxServer& server, const QString& orderId, const QString& key, bool value) {
  QVariantMap all = orders(server);
  if (!all.contains(orderId)) return;
  QVariantMap order = all.value(orderId).toMap();
  order.insert(key, value);
  all.insert(orderId, order);
  server.state().insert("wallet/orders", all);
}

QString memoFor(int status) {
  switch (status) {
    case 9000:
      return QStringLiteral("付款成功");
    case 8000:
      return QStringLiteral("正在处理中");
    case 4000:
      return QStringLiteral("付款失败");
    default:
      return QStringLiteral("用户中途取消");
  }
}

}  // namespace

void registerAlipayPageRoutes(SandboxServer& server) {
  server.addRoute("alipay/pay", [&server](const HttpRequest& http) {
    const QString signedOrder = http.params.value("order").toString();
    const QString scheme = http.params.value("scheme").toString();
    static const QRegularExpression schemeForm(QStringLiteral("^[a-z][a-z0-9.+-]{0,63}$"));
    if (!schemeForm.match(scheme).hasMatch()) return pageFailure(http, "返回地址有误");
    const qsizetype at = signedOrder.lastIndexOf(QLatin1String("&sign=\""));
    if (at <= 0) return pageFailure(http, "订单未签名");
    const QString content = signedOrder.left(at);
    const auto tail = pairsOf(signedOrder.mid(at));
    if (tail.value("sign_type") != QLatin1String("RSA")) return pageFailure(http, "签名类型有误");
    const QByteArray signature =
        QByteArray::fromBase64(QByteArray::fromPercentEncoding(tail.value("sign").toLatin1()));
    if (!verifySignature(content.toUtf8(), signature)) return pageFailure(http, "签名校验失败");
    const auto pairs = pairsOf(content);
    const QString orderId = pairs.value("out_trade_no");
    const QVariantMap order = orders(server).value(orderId).toMap();
    if (order.isEmpty() || order.value("paid").toBool() || order.value("processing").toBool())
      return pageFailure(http, "订单不存在或已支付");
    if (pairs.value("total_fee") != order.value("price").toString())
      return pageFailure(http, "订单金额有误");

    QVariant& counter = server.state()["alipay/sessionCounter"];
    counter = counter.toInt() + 1;
    const QString session = QStringLiteral("S%1").arg(counter.toInt());
    QVariantMap sessions = server.state().value("alipay/sessions").toMap();
    sessions.insert(session,
                    QVariantMap{{"orderId", orderId}, {"content", content}, {"scheme", scheme}});
    server.state().insert("alipay/sessions", sessions);

    const QString subject = pairs.value("subject");
    const QString fee = pairs.value("total_fee");
    if (wantsJson(http))
      return SandboxServer::success(
          QVariantMap{{"subject", subject}, {"total_fee", fee}, {"session", session}},
          "请确认付款");
    QString html = QStringLiteral(
                       "<html><head><meta charset='utf-8'></head><body>"
                       "<h3>%1</h3><p>¥%2</p>")
                       .arg(subject.toHtmlEscaped(), fee.toHtmlEscaped());
    const std::pair<int, const char*> choices[] = {
        {9000, "确认付款"}, {8000, "处理中"}, {4000, "付款失败"}, {6001, "取消"}};
    for (const auto& [code, label] : choices)
      html += QStringLiteral("<p><a href='/alipay/pay/confirm?session=%1&choice=%2'>%3</a></p>")
                  .arg(session)
                  .arg(code)
                  .arg(QString::fromUtf8(label));
    html += QStringLiteral("</body></html>");
    return HttpResponse{200, "text/html;charset=UTF-8", html.toUtf8(), false};
  });

  server.addRoute("alipay/pay/confirm", [&server](const HttpRequest& http) {
    QVariantMap sessions = server.state().value("alipay/sessions").toMap();
    const QString session = http.params.value("session").toString();
    const QVariantMap entry = sessions.take(session).toMap();
    if (entry.isEmpty()) return pageFailure(http, "页面已失效");
    server.state().insert("alipay/sessions", sessions);
    const int choice = http.params.value("choice").toInt();
    const int status = (choice == 9000 || choice == 8000 || choice == 4000) ? choice : 6001;
    const QString orderId = entry.value("orderId").toString();
    if (status == 9000) {
      updateOrder(server, orderId, "paid", true);
      SandboxPurchases::fulfil(server, orderId);
    }
    if (status == 8000) {
      // Processing: the payment goes through a few seconds later.
      updateOrder(server, orderId, "processing", true);
      QTimer::singleShot(kProcessingSeconds * 1000, &server, [&server, orderId] {
        updateOrder(server, orderId, "paid", true);
        updateOrder(server, orderId, "processing", false);
        SandboxPurchases::fulfil(server, orderId);
      });
    }
    const QString returnURL =
        entry.value("scheme").toString() + "://pay?resultStatus=" + QString::number(status) +
        "&memo=" + QString::fromLatin1(QUrl::toPercentEncoding(memoFor(status))) + "&result=" +
        QString::fromLatin1(QUrl::toPercentEncoding(entry.value("content").toString()));
    if (wantsJson(http))
      return SandboxServer::success(QVariantMap{{"returnURL", returnURL}}, memoFor(status));
    return HttpResponse{200, "text/html;charset=UTF-8",
                        QStringLiteral("<html><head><meta http-equiv='refresh' content='0;url=%1'>"
                                       "</head></html>")
                            .arg(returnURL.toHtmlEscaped())
                            .toUtf8(),
                        false};
  });
}
