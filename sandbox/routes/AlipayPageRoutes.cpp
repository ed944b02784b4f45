// The payment app's page: takes a signed order string (a form POST), checks
// its RSA signature with the sandbox key's public half and the order against
// the open money orders, and shows subject and amount in a small HTML form
// with four answers. Each answer is posted back; the page then navigates to
// the app's return scheme with the result ("resultStatus", "memo", "result").
// A refused order shows the reason with a link that returns 4000 and it.
// The page pays only the money orders of the payment app ("createOrder.do"),
// each while it waits for its payment: an answer to a session whose order was
// paid, is being paid, failed or was released takes nothing and returns 4000
// with the order's state, and so does one whose goods are gone (the order then
// closes); a payment taken for goods gone by the time it settles is refunded.
// A payment settles its order in the ledger; the page then also sends the
// order's notification to "notifys.do", as the payment app's server does, and
// the ledger answers that one as already paid.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include "core/net/ServerSettings.h"
#include "server/SandboxLedger.h"
#include "server/SandboxMoney.h"
#include "server/SandboxServer.h"

namespace {

constexpr int kProcessingSeconds = 3;
// A signed order string is a few hundred characters; the page keeps it for
// its session.
constexpr qsizetype kMaxSignedOrder = 4096;
// Sessions opened and never answered: the newest are kept.
constexpr int kMaxSessions = 256;

QString returnURL(const QString& scheme, int status, const QString& memo, const QString& result) {
  return scheme + "://pay?resultStatus=" + QString::number(status) +
         "&memo=" + QString::fromLatin1(QUrl::toPercentEncoding(memo)) +
         "&result=" + QString::fromLatin1(QUrl::toPercentEncoding(result));
}

HttpResponse html(const QString& title, const QString& body, const QString& head = {}) {
  const QString page =
      QStringLiteral(
          "<!DOCTYPE html><html><head><meta charset='utf-8'>"
          "<meta name='viewport' content='width=device-width'>"
          "<title>%1</title>%2<style>"
          "body{margin:0;font-family:sans-serif;background:#f5f5f5;color:#333}"
          "header{background:#1677ff;color:#fff;text-align:center;"
          "font-size:18px;line-height:56px}"
          "main{padding:24px;text-align:center}"
          ".subject{font-size:16px}.amount{font-size:32px;color:#111;margin:8px 0 24px}"
          "button,a.back{display:block;width:100%;box-sizing:border-box;"
          "height:44px;margin:12px 0;border:none;border-radius:4px;"
          "background:#e8e8e8;color:#333;font-size:16px;line-height:44px;"
          "text-decoration:none}"
          "button.pay{background:#1677ff;color:#fff}"
          ".note{color:#888;font-size:13px}"
          "</style></head><body><header>收银台</header><main>%3</main></body></html>")
          .arg(title.toHtmlEscaped(), head, body);
  return HttpResponse{200, "text/html;charset=UTF-8", page.toUtf8(), false};
}

// The page's refusal: the reason, and (when the return scheme can be
// trusted) a link that hands it back to the app as a failure.
HttpResponse refusal(const QString& msg, const QString& scheme = {}) {
  QString body = "<p class='note'>" + msg.toHtmlEscaped() + "</p>";
  if (!scheme.isEmpty())
    body +=
        "<a class='back' href='" + returnURL(scheme, 4000, msg, {}).toHtmlEscaped() + "'>返回</a>";
  return html(QStringLiteral("支付失败"), body);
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

void markProcessing(SandboxServer& server, const QString& orderId) {
  QVariantMap all = server.state().value("wallet/orders").toMap();
  if (!all.contains(orderId)) return;
  QVariantMap order = all.value(orderId).toMap();
  order.insert("processing", true);
  all.insert(orderId, order);
  server.state().insert("wallet/orders", all);
  SandboxLedger::of(server).markProcessing(orderId);
}

// The notification of a paid order: an id only this server hands out, and
// the order it speaks for. "notifys.do" takes nothing without one.
QString newNotifyId(SandboxServer& server, const QString& orderId) {
  const quint64 a = QRandomGenerator::system()->generate64();
  const quint64 b = QRandomGenerator::system()->generate64();
  const QString id = QStringLiteral("%1%2").arg(a, 16, 16, QChar('0')).arg(b, 16, 16, QChar('0'));
  QVariantMap notifies = server.state().value("alipay/notifies").toMap();
  notifies.insert(id, orderId);
  server.state().insert("alipay/notifies", notifies);
  return id;
}

// Why an order cannot take a payment now, or nothing when it waits for one.
std::optional<QString> notPayable(const SandboxLedger::Entry* order) {
  if (!order || order->road != SandboxLedger::Road::PaymentApp) return QStringLiteral("订单不存在");
  switch (order->status) {
    case SandboxLedger::Status::Open:
      return std::nullopt;
    case SandboxLedger::Status::Settled:
      return QStringLiteral("订单已支付");
    case SandboxLedger::Status::Processing:
      return QStringLiteral("订单正在处理中");
    default:
      return QStringLiteral("订单已关闭");
  }
}

// Settles the order as paid by the page, then delivers its notification.
void paid(SandboxServer& server, const QString& orderId) {
  if (SandboxLedger::of(server).settle(orderId, "page") != SandboxLedger::Settlement::Settled)
    return;
  const QString notifyId = newNotifyId(server, orderId);
  server.after(0, [&server, orderId, notifyId] {
    if (server.state().value("alipay/notifies").toMap().value(notifyId) == orderId)
      SandboxLedger::of(server).settle(orderId, "notify");
  });
}

// The page that answers a session: back to the app at once (a script, and a
// refresh where scripts are off); the link serves a browser that stays.
HttpResponse answerPage(const QString& memo, const QString& back) {
  const QString literal =
      QString::fromUtf8(QJsonDocument(QJsonArray{back}).toJson(QJsonDocument::Compact))
          .mid(1)
          .chopped(1)
          .replace(QLatin1String("</"), QLatin1String("<\\/"));
  return html(memo,
              "<p class='note'>" + memo.toHtmlEscaped() + "</p><a class='back' href='" +
                  back.toHtmlEscaped() + "'>返回商户</a><script>location.replace(" + literal +
                  ");</script>",
              "<meta http-equiv='refresh' content='1;url=" + back.toHtmlEscaped() + "'>");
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
    if (!schemeForm.match(scheme).hasMatch()) return refusal("返回地址有误");
    if (signedOrder.size() > kMaxSignedOrder) return refusal("订单信息有误", scheme);
    const qsizetype at = signedOrder.lastIndexOf(QLatin1String("&sign=\""));
    if (at <= 0) return refusal("订单未签名", scheme);
    const QString content = signedOrder.left(at);
    const auto tail = pairsOf(signedOrder.mid(at));
    if (tail.value("sign_type") != QLatin1String("RSA")) return refusal("签名类型有误", scheme);
    const QByteArray signature =
        QByteArray::fromBase64(QByteArray::fromPercentEncoding(tail.value("sign").toLatin1()));
    if (!verifySignature(content.toUtf8(), signature)) return refusal("签名校验失败", scheme);
    const auto pairs = pairsOf(content);
    const QString orderId = pairs.value("out_trade_no");
    const SandboxLedger::Entry* order = SandboxLedger::of(server).find(orderId);
    if (const auto refused = notPayable(order)) return refusal(*refused, scheme);
    if (SandboxMoney::cents(pairs.value("total_fee")) != order->amountCents)
      return refusal("订单金额有误", scheme);
    if (const auto gone = SandboxLedger::of(server).undeliverable(orderId)) {
      SandboxLedger::of(server).close(orderId, SandboxLedger::Status::Failed);
      return refusal(*gone, scheme);
    }

    QVariant& counter = server.state()["alipay/sessionCounter"];
    counter = counter.toInt() + 1;
    const QString session = QStringLiteral("S%1").arg(counter.toInt());
    QVariantMap sessions = server.state().value("alipay/sessions").toMap();
    sessions.remove(QStringLiteral("S%1").arg(counter.toInt() - kMaxSessions));
    sessions.insert(session,
                    QVariantMap{{"orderId", orderId}, {"content", content}, {"scheme", scheme}});
    server.state().insert("alipay/sessions", sessions);

    const QString subject = pairs.value("subject");
    const QString fee = pairs.value("total_fee");
    QString body =
        QStringLiteral(
            "<p class='subject'>%1</p><p class='amount'>¥%2</p>"
            "<form method='post' action='%3/confirm'>"
            "<input type='hidden' name='session' value='%4'>")
            .arg(subject.toHtmlEscaped(), fee.toHtmlEscaped(), http.path.toHtmlEscaped(), session);
    const std::pair<int, const char*> choices[] = {
        {9000, "确认付款"}, {8000, "处理中"}, {4000, "付款失败"}, {6001, "取消"}};
    for (const auto& [code, label] : choices)
      body += QStringLiteral("<button type='submit' name='choice' value='%1'%2>%3</button>")
                  .arg(code)
                  .arg(code == 9000 ? QStringLiteral(" class='pay'") : QString())
                  .arg(QString::fromUtf8(label));
    body += QStringLiteral("</form>");
    return html(QStringLiteral("确认付款"), body);
  });

  server.addRoute("alipay/pay/confirm", [&server](const HttpRequest& http) {
    QVariantMap sessions = server.state().value("alipay/sessions").toMap();
    const QString session = http.params.value("session").toString();
    QVariantMap entry = sessions.value(session).toMap();
    if (entry.isEmpty()) return refusal("页面已失效");
    // A session is answered once. The same answer sent again (a browser
    // resends a form whose connection closed before the reply) gets the
    // reply it got the first time, and nothing happens twice.
    if (entry.contains("back"))
      return answerPage(entry.value("memo").toString(), entry.value("back").toString());
    const int choice = http.params.value("choice").toInt();
    int status = (choice == 9000 || choice == 8000 || choice == 4000) ? choice : 6001;
    const QString orderId = entry.value("orderId").toString();
    SandboxLedger& ledger = SandboxLedger::of(server);
    // The order's state now, which another session or the app may have
    // changed since this one opened: a payment goes through only while the
    // order waits for it; a refused answer leaves the order as it is.
    auto refused = notPayable(ledger.find(orderId));
    // Nor for what is gone meanwhile (its prize deleted, sold or released):
    // the order closes and takes nothing.
    if (!refused && (status == 9000 || status == 8000)) {
      refused = ledger.undeliverable(orderId);
      if (refused) ledger.close(orderId, SandboxLedger::Status::Failed);
    }
    QString memo = memoFor(status);
    if (refused) {
      if (status != 6001) {
        status = 4000;
        memo = *refused;
      }
    } else if (status == 9000) {
      paid(server, orderId);
    } else if (status == 8000) {
      // Processing: the payment goes through a few seconds later on the
      // server's clock.
      markProcessing(server, orderId);
      server.after(kProcessingSeconds * 1000, [&server, orderId] { paid(server, orderId); });
    } else {
      ledger.close(orderId, status == 4000 ? SandboxLedger::Status::Failed
                                           : SandboxLedger::Status::Cancelled);
    }
    const QString back = returnURL(entry.value("scheme").toString(), status, memo,
                                   entry.value("content").toString());
    entry.insert("memo", memo);
    entry.insert("back", back);
    sessions.insert(session, entry);
    server.state().insert("alipay/sessions", sessions);
    return answerPage(memo, back);
  });

  // The payment app's notification of a paid order (its "notify_url"): taken
  // only with an id this server handed out for that order. Answered "success"
  // once the order is paid, a repeat included, which credits nothing.
  server.addRoute("wlp/alipay/notifys.do", [&server](const HttpRequest& http) {
    const QString notifyId = http.params.value("notify_id").toString();
    const QString orderId = http.params.value("out_trade_no").toString();
    const QString known =
        server.state().value("alipay/notifies").toMap().value(notifyId).toString();
    const QString tradeStatus = http.params.value("trade_status").toString();
    auto text = [](const QByteArray& body) { return HttpResponse{200, "text/plain", body}; };
    if (http.method != "POST" || notifyId.isEmpty() || known.isEmpty() || known != orderId)
      return text("fail");
    if (tradeStatus != QLatin1String("TRADE_SUCCESS") &&
        tradeStatus != QLatin1String("TRADE_FINISHED"))
      return text("fail");
    const auto settled = SandboxLedger::of(server).settle(orderId, "notify");
    return text(settled == SandboxLedger::Settlement::NotPayable ? "fail" : "success");
  });
}
