// The card plugin's payment gateway ("/gateway"): MD5-signed forms with the
// sample partner id and sign key of the settings, JSON replies with
// "resultCode" and "resultMessage". It knows the trades the wallet and prize
// routes open (SandboxTrades) and the bound cards of data/gateway/cards.json.
#include <QCryptographicHash>
#include <QSet>
#include <QStringList>
#include <deque>
#include <memory>

#include "core/net/ServerSettings.h"
#include "routes/GatewayCardServices.h"
#include "routes/GatewayPayServices.h"
#include "server/SandboxServer.h"
#include "server/SandboxTrades.h"

namespace {

HttpResponse reply(const QString& code, const QString& message, QVariantMap fields = {}) {
  fields.insert("resultCode", code);
  fields.insert("resultMessage", message);
  return SandboxServer::json(fields, 200, "application/json;charset=UTF-8");
}

QString expectedSign(const QVariantMap& form, const QString& signKey) {
  // QVariantMap keeps its keys in code-point order, the order the sign uses.
  QStringList pairs;
  for (auto it = form.constBegin(); it != form.constEnd(); ++it)
    if (it.key() != QLatin1String("sign")) pairs << it.key() + '=' + it.value().toString();
  return QString::fromLatin1(
      QCryptographicHash::hash((pairs.join('&') + signKey).toUtf8(), QCryptographicHash::Md5)
          .toHex());
}

// The order numbers the gateway has taken, each once: the newest kKept of
// them, found by key.
class OrderNumbers {
 public:
  // The app's numbers have 20 characters.
  static constexpr qsizetype kMaxLength = 64;
  static constexpr qsizetype kKept = 10000;

  // False when the number was taken before.
  bool take(const QString& orderNo) {
    if (m_seen.contains(orderNo)) return false;
    m_seen.insert(orderNo);
    m_order.push_back(orderNo);
    while (qsizetype(m_order.size()) > kKept) {
      m_seen.remove(m_order.front());
      m_order.pop_front();
    }
    return true;
  }

 private:
  QSet<QString> m_seen;
  std::deque<QString> m_order;  // oldest first
};

}  // namespace

void registerGatewayRoutes(SandboxServer& server) {
  auto orderNos = std::make_shared<OrderNumbers>();
  server.addRoute("gateway", [&server, orderNos](const HttpRequest& http) {
    const QVariantMap& form = http.params;
    const ServerSettings& settings = ServerSettings::shared();
    if (http.method != "POST") return reply("ILLEGAL_REQUEST", "请求方式有误");
    if (form.value("signType") != QLatin1String("MD5") ||
        form.value("sign").toString() !=
            expectedSign(form, settings.plainValue("payplugin", "sign_key")))
      return reply("ILLEGAL_SIGN", "签名校验失败");
    if (form.value("partnerId").toString() != settings.plainValue("payplugin", "partner_id"))
      return reply("ILLEGAL_PARTNER", "商户号有误");
    // Each order number is taken once.
    const QString orderNo = form.value("orderNo").toString();
    if (orderNo.size() > OrderNumbers::kMaxLength) return reply("ILLEGAL_ARGUMENT", "订单号过长");
    if (orderNo.isEmpty() || !orderNos->take(orderNo))
      return reply("DUPLICATE_ORDER_NO", "订单号重复");

    const QString service = form.value("service").toString();
    if (auto paid = gatewayPayService(server, service, form)) return *paid;
    if (service == QLatin1String("queryTradeInfo")) {
      const QVariantMap trade = SandboxTrades::find(server, form.value("tradeNo").toString());
      if (trade.isEmpty()) return reply("TRADE_NOT_EXIST", "交易不存在");
      QVariantMap fields{{"tradeNo", trade.value("tradeNo")},
                         {"sellerRealName", "蕨光灯"},
                         {"tradeName", trade.value("tradeName")},
                         {"tradeAmount", trade.value("tradeAmount")},
                         {"swapAmount", trade.value("tradeAmount")},
                         {"swapCurrency", "CNY"},
                         {"rate", "1"},
                         {"outOrderNo", trade.value("tradeNo")},
                         {"tradeStatus", trade.value("tradeStatus")}};
      if (trade.value("tradeStatus") != QLatin1String("WAIT_BUYER_PAY"))
        return reply("TRADE_STATUS_NOT_MATCH", "交易状态不符", fields);
      return reply("EXECUTE_SUCCESS", "查询成功", fields);
    }
    if (service == QLatin1String("queryBindCard")) {
      const QVariantMap card = server.sampleData("gateway/cards.json")
                                   .toMap()
                                   .value(form.value("partnerUserId").toString())
                                   .toMap();
      if (card.isEmpty()) return reply("NO_MATCH_BIND_CARD_INFO", "未绑定银行卡");
      return reply("EXECUTE_SUCCESS", "查询成功", card);
    }
    if (auto card = gatewayCardService(server, service, form)) return *card;
    return reply("SERVICE_NOT_SUPPORT", "服务不支持");
  });
}
