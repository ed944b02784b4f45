// The wallet: coin and money detail by month, coin recharge options and
// orders, money orders of the Alipay module, giving a prize and the merchant
// settle-in. Coins and the cash bonus live in the user's account record, so
// an order paid from the balance lowers it for the next request.
#include <QRegularExpression>

#include "server/SandboxPurchases.h"
#include "server/SandboxRooms.h"
#include "server/SandboxServer.h"
#include "server/SandboxTrades.h"
#include "server/SandboxUsers.h"

// PrizeRoutes.cpp: removes a held prize from the giver's lists, or says why not.
std::optional<QString> sandboxGivePrize(SandboxServer& server, const QString& accountId,
                                        const QString& exchangeId, QVariantMap& user);

namespace {

// A month-paged history: page `page` of the sample's pages; a page past the
// end has no months.
QVariantMap monthPage(SandboxServer& server, const QString& file, int page, QVariantMap totals) {
  const QVariantList pages = server.sampleData(file).toMap().value("pages").toList();
  totals.insert("monthArr", page >= 0 && page < pages.size() ? pages.at(page) : QVariantList());
  return QVariantMap{{"status", "0"},
                     {"msg", "查询成功"},
                     {"totalpages", pages.size()},
                     {"currpage", page},
                     {"data", totals}};
}

int pageOf(const SandboxRequest& r) {
  bool ok = false;
  const int page = r.value("currpage").toInt(&ok);
  return ok ? page : -1;
}

QString money(double value) {
  return QString::number(value, 'f', 2);
}

// The Alipay module's requests are plain forms without a token: the user is
// checked by the account id in the form and the sign of the "wlp-server"
// header, as for every other signed-in request.
SandboxUserCheck plainUser(SandboxServer& server, const HttpRequest& http,
                           const QString& accountKey) {
  SandboxRequest r{http,
                   server,
                   http.params,
                   QString::fromUtf8(http.header("wlp-server")).section(',', 0, -2),
                   {}};
  return sandboxRequireUser(r, accountKey);
}

bool isPrice(const QString& text, double* value) {
  static const QRegularExpression form(QStringLiteral("^\\d{1,6}(\\.\\d{1,2})?$"));
  if (!form.match(text).hasMatch()) return false;
  *value = text.toDouble();
  return *value > 0;
}

// The open money orders of this server, by order id.
QVariantMap orders(SandboxServer& server) {
  return server.state().value("wallet/orders").toMap();
}
void setOrders(SandboxServer& server, const QVariantMap& all) {
  server.state().insert("wallet/orders", all);
}

int nextOrderNumber(SandboxServer& server) {
  QVariant& counter = server.state()["wallet/orderCounter"];
  counter = counter.toInt() + 1;
  return counter.toInt();
}

}  // namespace

void registerWalletRoutes(SandboxServer& server) {
  server.addEndpoint(
      {.area = "wallet",
       .path = "wlp/moabout_618/pointDateilByMonth.do",
       .encrypted = {"accountId", "appid"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (!check.user) return *check.failure;
        const QVariantMap& user = *check.user;
        return SandboxServer::json(monthPage(
            r.server, "wallet/pointDateilByMonth.json", pageOf(r),
            {{"allpoints", user.value("allpoints")}, {"nickname", user.value("nickname")}}));
      });

  server.addEndpoint(
      {.area = "wallet",
       .path = "wlp/moabout_618/bonusByMonth.do",
       .encrypted = {"accountId", "appid"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (!check.user) return *check.failure;
        return SandboxServer::json(monthPage(r.server, "wallet/bonusByMonth.json", pageOf(r),
                                             {{"totalbonus", check.user->value("totalbonus")}}));
      });

  // Open to signed-out users: the token covers the empty sign.
  server.addEndpoint({.area = "wallet",
                      .path = "wlp/mousercenter_618/rechangePointsList.do",
                      .encrypted = {"appid"},
                      .sign = SandboxSign::Empty},
                     [](SandboxRequest& r) {
                       return SandboxServer::success(
                           r.server.sampleData("wallet/rechangePointsList.json"), "查询成功");
                     });

  // A recharge order: the price is the server's, from the option bought.
  server.addEndpoint(
      {.area = "wallet",
       .path = "wlp/mousercenter_618/createRechangePointsOrder.do",
       .encrypted = {"appid", "points", "accountId"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (!check.user) return *check.failure;
        const QVariantMap list = r.server.sampleData("wallet/rechangePointsList.json").toMap();
        QVariantMap option;
        for (const QVariant& v : list.value("pointArr").toList())
          if (v.toMap().value("points").toString() == r.value("points")) option = v.toMap();
        if (option.isEmpty()) {
          // A free amount: whole recharge units of 10,000 coins, below 10,000
          // units, priced here at the list's coin rate.
          bool ok = false;
          const qint64 points = r.value("points").toLongLong(&ok);
          const qint64 rate = list.value("prizerate").toLongLong();
          if (!ok || points <= 0 || points % 10000 != 0 || points / 10000 >= 10000 || rate <= 0 ||
              points / rate <= 0)
            return SandboxServer::failure("充值选项不存在");
          option = QVariantMap{
              {"points", points}, {"dispoints", points}, {"price", QString::number(points / rate)}};
        }
        const double price = option.value("price").toDouble();
        QVariantMap& user = *check.user;
        const double bonus = user.value("totalbonus").toDouble();
        if (r.value("isreduce") == QLatin1String("1") && bonus >= price) {
          user.insert("totalbonus", money(bonus - price));
          user.insert("allpoints", QString::number(user.value("allpoints").toLongLong() +
                                                   option.value("dispoints").toLongLong()));
          return SandboxServer::success(QVariantMap{{"tradepayid", "0"}}, "充值成功");
        }
        const QString trade =
            QStringLiteral("TP%1").arg(nextOrderNumber(r.server), 8, 10, QChar('0'));
        SandboxTrades::add(r.server, trade, price, QStringLiteral("金币充值"),
                           r.value("accountId"));
        return SandboxServer::success(QVariantMap{{"tradepayid", trade}, {"price", money(price)}},
                                      "订单已创建");
      });

  // Money orders: plain forms of the Alipay module.
  server.addRoute("wlp/alipay/createOrder.do", [&server](const HttpRequest& http) {
    const auto check = plainUser(server, http, "userId");
    if (!check.user) return *check.failure;
    const QVariantMap& p = http.params;
    double price = 0;
    // The price comes from the app in the clear: it is checked here.
    if (p.value("orderType").toString().isEmpty()) return SandboxServer::failure("订单类型缺失");
    const int count = p.value("buycount").toInt();
    if (count < 1 || count > 99) return SandboxServer::failure("购买数量有误");
    const QString userId = p.value("userId").toString();
    QVariantMap purchase;
    if (p.value("orderType").toString() == QLatin1String("2")) {
      // A prize order is priced here: the unpaid order's amount, or the
      // prize's money price times the count.
      const QString payid = p.value("payid").toString();
      if (!payid.isEmpty()) {
        const QVariantMap prize = SandboxPurchases::unpaid(server, userId, payid);
        if (prize.isEmpty()) return SandboxServer::failure("订单不存在或已支付");
        price = prize.value("prizeprice").toDouble();
        purchase = QVariantMap{{"accountId", userId}, {"payid", payid}};
      } else {
        const QVariantMap prize =
            SandboxPurchases::offeredPrize(server, p.value("productId").toString());
        if (prize.value("isrmbbuy").toString() != QLatin1String("1"))
          return SandboxServer::failure("该奖品不支持现金购买");
        if (SandboxPurchases::stock(server, prize, SandboxPurchases::kMoneyStock) < count)
          return SandboxServer::failure("该奖品库存不足");
        price = count * prize.value("rmbprice").toDouble();
        purchase = QVariantMap{{"accountId", userId},
                               {"prize", prize},
                               {"count", count},
                               {"stock", SandboxPurchases::kMoneyStock}};
      }
    } else if (p.value("orderType").toString() == QLatin1String("1") &&
               !p.value("awardId").toString().isEmpty()) {
      // A treasure-room code is priced by its room ("awardId"), not by the app.
      const QVariantMap room = SandboxRooms::room(server, p.value("awardId").toString());
      if (room.isEmpty() || room.value("jointype").toInt() != 1 || room.value("isopen").toInt())
        return SandboxServer::failure("博奖房间不存在或已开奖");
      price = room.value("joinprice").toDouble();
      if (price <= 0) return SandboxServer::failure("订单金额有误");
    } else if (!isPrice(p.value("price").toString(), &price)) {
      return SandboxServer::failure("订单金额有误");
    }
    QVariantMap& user = *check.user;
    const double bonus = user.value("totalbonus").toDouble();
    const double held =
        p.value("isreduce").toString() == QLatin1String("1") ? qMin(bonus, price) : 0;
    user.insert("totalbonus", money(bonus - held));
    const QString orderId = QStringLiteral("FL%1").arg(nextOrderNumber(server), 10, 10, QChar('0'));
    const bool paid = held >= price;
    QVariantMap all = orders(server);
    all.insert(orderId, QVariantMap{{"userId", p.value("userId")},
                                    {"held", held},
                                    {"paid", paid},
                                    {"price", money(price - held)},
                                    {"subject", p.value("subject")},
                                    {"orderType", p.value("orderType")},
                                    {"awardId", p.value("awardId")}});
    setOrders(server, all);
    if (!purchase.isEmpty()) {
      SandboxPurchases::await(server, orderId, purchase);
      if (paid) SandboxPurchases::fulfil(server, orderId);
    }
    QVariantMap data{{"orderId", orderId},        {"subject", p.value("subject")},
                     {"body", p.value("body")},   {"price", money(price - held)},
                     {"payid", p.value("payid")}, {"status", paid ? 1 : 0}};
    return SandboxServer::success(data, paid ? "奖金已支付" : "订单已创建");
  });

  server.addRoute("wlp/alipay/releasePrice.do", [&server](const HttpRequest& http) {
    const auto check = plainUser(server, http, "userId");
    if (!check.user) return *check.failure;
    const QString orderId = http.params.value("orderId").toString();
    QVariantMap all = orders(server);
    const QVariantMap order = all.value(orderId).toMap();
    if (order.isEmpty() || order.value("userId") != http.params.value("userId"))
      return SandboxServer::failure("订单不存在");
    if (order.value("paid").toBool()) return SandboxServer::failure("订单已支付");
    // A payment the payment app still processes is not released either.
    if (order.value("processing").toBool()) return SandboxServer::failure("订单处理中");
    QVariantMap& user = *check.user;
    user.insert("totalbonus",
                money(user.value("totalbonus").toDouble() + order.value("held").toDouble()));
    all.remove(orderId);
    setOrders(server, all);
    return SandboxServer::success(QVariantMap{{"orderId", orderId}}, "已释放");
  });

  server.addRoute("wlp/alipay/give.do", [&server](const HttpRequest& http) {
    const auto check = plainUser(server, http, "accountId");
    if (!check.user) return *check.failure;
    static const QRegularExpression phone(QStringLiteral("^1\\d{10}$"));
    const QString exchangeId = http.params.value("exchangeId").toString();
    if (exchangeId.isEmpty()) return SandboxServer::failure("奖品不存在");
    if (!phone.match(http.params.value("phone").toString()).hasMatch())
      return SandboxServer::failure("手机号码有误");
    QVariant& given = server.state()["wallet/given"];
    QStringList ids = given.toStringList();
    if (ids.contains(exchangeId)) return SandboxServer::failure("该奖品已赠送");
    // The prize leaves the giver's lists.
    if (const auto refused = sandboxGivePrize(server, http.params.value("accountId").toString(),
                                              exchangeId, *check.user))
      return SandboxServer::failure(*refused);
    given = ids << exchangeId;
    return SandboxServer::success(QVariantMap{{"exchangeId", exchangeId}}, "赠送成功");
  });

  // Merchants apply without an account: the token covers the empty sign.
  server.addEndpoint({.area = "orders",
                      .path = "wlp/moprize_618/shopIn.do",
                      .encrypted = {"appid"},
                      .sign = SandboxSign::Empty},
                     [](SandboxRequest& r) {
                       for (const char* key : {"shopname", "shopType", "contact", "msisdn"})
                         if (r.value(key).trimmed().isEmpty())
                           return SandboxServer::failure("请填写完整的商户信息");
                       return SandboxServer::success(QVariantMap(), "提交成功，我们会尽快与您联系");
                     });
}
