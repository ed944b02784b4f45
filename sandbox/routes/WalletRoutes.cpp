// The wallet: coin and money detail by month, coin recharge options and
// orders, money orders of the Alipay module, giving a prize and the merchant
// settle-in. Coins and the cash bonus live in the user's account record, so
// an order paid from the balance lowers it for the next request. Every order
// and trade goes into the ledger, in cents; its settlement credits what it
// bought.
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "api/RechargeRule.h"
#include "server/SandboxLedger.h"
#include "server/SandboxMoney.h"
#include "server/SandboxPurchases.h"
#include "server/SandboxRooms.h"
#include "server/SandboxServer.h"
#include "server/SandboxTrades.h"
#include "server/SandboxUnpaidOrders.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"

// PrizeRoutes.cpp: removes a held prize from the giver's lists, or says why not.
std::optional<QString> sandboxGivePrize(SandboxServer& server, const QString& accountId,
                                        const QString& exchangeId);

namespace {

// What an order keeps of the app's texts.
constexpr qsizetype kMaxSubject = 128;
constexpr qsizetype kMaxBody = 512;

// A page of the account's history: the page's months under "data" with the
// totals the endpoint adds.
HttpResponse historyPage(QVariantMap page, QVariantMap totals) {
  totals.insert("monthArr", page.take("monthArr"));
  page.insert("status", "0");
  page.insert("msg", "查询成功");
  page.insert("data", totals);
  return SandboxServer::json(page);
}

int pageOf(const SandboxRequest& r) {
  bool ok = false;
  const int page = r.value("currpage").toInt(&ok);
  return ok ? page : -1;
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

// A price sent by the app: up to 6 digits of yuan and 2 of fen, above 0.
bool isPrice(const QString& text, qint64* cents) {
  static const QRegularExpression form(QStringLiteral("^\\d{1,6}(\\.\\d{1,2})?$"));
  if (!form.match(text).hasMatch()) return false;
  *cents = SandboxMoney::centsOrZero(text);
  return *cents > 0;
}

// A recharge follows the app's rule (RechargeRule) on both roads: the coins
// of one of the list's options are that option (its price, and its
// "dispoints" given on top); any other amount is a free amount in whole
// recharge units of 10,000 coins (fewer than 10,000 units) priced at the
// list's rate ("prizerate", coins per yuan) with nothing on top. The card
// road names the coins ("points", a plain number: "010000" is 10,000, "+1",
// " 1" or "1e4" name none); the payment app's order only its price, which is
// the option of that price, else the free amount of that price.
using RechargeRule::Recharge;

QVariantMap rechargeList(SandboxServer& server) {
  return server.sampleData("wallet/rechangePointsList.json").toMap();
}

QList<Recharge> rechargeOptions(const QVariantMap& list) {
  QList<Recharge> options;
  for (const QVariant& v : list.value("pointArr").toList()) {
    const QVariantMap option = v.toMap();
    options.append({option.value("points").toLongLong(), option.value("dispoints").toLongLong(),
                    SandboxMoney::centsOrZero(option.value("price"))});
  }
  return options;
}

// The coins a request names: digits only.
std::optional<qint64> plainCoins(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^\\d{1,12}$"));
  if (!digits.match(text).hasMatch()) return std::nullopt;
  return text.toLongLong();
}

// The card road's recharge of `points` coins: the option of those coins,
// else a free amount; none when neither.
std::optional<Recharge> rechargeOfCoins(SandboxServer& server, const QString& points) {
  const auto coins = plainCoins(points);
  if (!coins) return std::nullopt;
  const QVariantMap list = rechargeList(server);
  const QList<Recharge> options = rechargeOptions(list);
  const Recharge recharge =
      RechargeRule::rechargeOf(*coins, options, list.value("prizerate").toLongLong());
  const bool option = std::any_of(options.cbegin(), options.cend(),
                                  [&](const Recharge& o) { return o.coins == *coins; });
  if (!option && !RechargeRule::isFreeAmount(*coins)) return std::nullopt;
  return recharge;
}

// The coins a recharge of `priceCents` credits through the payment app: the
// option of that price, else the free amount of that price (the fewest whole
// units that cost it); a price that is neither (the app sends none) buys at
// the list's rate. 0 when nothing gives a coin.
qint64 rechargeCoins(SandboxServer& server, qint64 priceCents) {
  const QVariantMap list = rechargeList(server);
  for (const Recharge& option : rechargeOptions(list))
    if (option.priceCents == priceCents) return option.credited();
  const qint64 rate = list.value("prizerate").toLongLong();
  if (rate <= 0) return 0;
  if (priceCents % 100 == 0) {
    const qint64 coins = (priceCents / 100 * rate + RechargeRule::kCoinsPerUnit - 1) /
                         RechargeRule::kCoinsPerUnit * RechargeRule::kCoinsPerUnit;
    const Recharge free = RechargeRule::rechargeOf(coins, {}, rate);
    if (RechargeRule::isFreeAmount(coins) && free.priceCents == priceCents) return free.credited();
  }
  return priceCents * rate / 100;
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
        return historyPage(
            SandboxWallet::coinPage(r.server, r.value("accountId"), pageOf(r)),
            {{"allpoints", user.value("allpoints")}, {"nickname", user.value("nickname")}});
      });

  server.addEndpoint({.area = "wallet",
                      .path = "wlp/moabout_618/bonusByMonth.do",
                      .encrypted = {"accountId", "appid"},
                      .sign = SandboxSign::User},
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (!check.user) return *check.failure;
                       return historyPage(
                           SandboxWallet::bonusPage(r.server, r.value("accountId"), pageOf(r)),
                           {{"totalbonus", check.user->value("totalbonus")}});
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
        const std::optional<Recharge> recharge = rechargeOfCoins(r.server, r.value("points"));
        if (!recharge || recharge->priceCents <= 0) return SandboxServer::failure("充值选项不存在");
        const qint64 price = recharge->priceCents;
        const QString accountId = r.value("accountId");
        const bool fromBalance = r.value("isreduce") == QLatin1String("1") &&
                                 SandboxWallet::bonusCents(r.server, accountId) >= price;
        const int number = nextOrderNumber(r.server);
        const QString trade =
            QString::fromLatin1(fromBalance ? "BP%1" : "TP%1").arg(number, 8, 10, QChar('0'));
        SandboxLedger& ledger = SandboxLedger::of(r.server);
        if (!ledger.open(
                {.id = trade,
                 .accountId = accountId,
                 .kind = SandboxLedger::Kind::CoinRecharge,
                 .amountCents = fromBalance ? 0 : price,
                 .heldCents = fromBalance ? price : 0,
                 .coins = recharge->credited(),
                 .road = fromBalance ? SandboxLedger::Road::Balance : SandboxLedger::Road::Card,
                 .subject = QStringLiteral("摇币充值")}))
          return SandboxServer::failure("订单创建失败");
        if (fromBalance) {
          ledger.settle(trade, "balance");
          return SandboxServer::success(QVariantMap{{"tradepayid", "0"}}, "充值成功");
        }
        SandboxTrades::add(r.server, trade, price, QStringLiteral("金币充值"),
                           r.value("accountId"));
        return SandboxServer::success(
            QVariantMap{{"tradepayid", trade}, {"price", SandboxMoney::yuan(price)}}, "订单已创建");
      });

  // Money orders: plain forms of the Alipay module.
  server.addRoute("wlp/alipay/createOrder.do", [&server](const HttpRequest& http) {
    const auto check = plainUser(server, http, "userId");
    if (!check.user) return *check.failure;
    const QVariantMap& p = http.params;
    const QString type = p.value("orderType").toString();
    if (type.isEmpty()) return SandboxServer::failure("订单类型缺失");
    const int count = p.value("buycount").toInt();
    if (count < 1 || count > 99) return SandboxServer::failure("购买数量有误");
    // The order keeps its subject, and the reply repeats its description.
    if (p.value("subject").toString().size() > kMaxSubject)
      return SandboxServer::failure("订单标题过长");
    if (p.value("body").toString().size() > kMaxBody) return SandboxServer::failure("订单描述过长");
    const QString userId = p.value("userId").toString();
    SandboxLedger& ledger = SandboxLedger::of(server);
    // What the order buys and its price, in cents. Only a free amount
    // (a recharge or a top-up) takes the app's price, checked here.
    SandboxLedger::Entry entry{.accountId = userId, .subject = p.value("subject").toString()};
    qint64 price = 0;
    QVariantMap purchase;
    QString awardId;  // the room of a seat order
    if (type == QLatin1String("2")) {
      // A prize order is priced here: the unpaid order's amount, or the
      // prize's money price times the count.
      const QString payid = p.value("payid").toString();
      if (!payid.isEmpty()) {
        SandboxUnpaidOrders::track(server, userId);
        const QVariantMap prize = SandboxPurchases::unpaid(server, userId, payid);
        if (prize.isEmpty())
          return SandboxServer::failure(SandboxUnpaidOrders::missingText(server, userId, payid));
        if (const auto refused = ledger.beginPaymentOf(userId, payid))
          return SandboxServer::failure(*refused);
        price = SandboxMoney::centsOrZero(prize.value("prizeprice"));
        entry.kind = SandboxLedger::Kind::UnpaidPrize;
        entry.payid = payid;
      } else {
        const QVariantMap prize =
            SandboxPurchases::offeredPrize(server, p.value("productId").toString());
        if (prize.value("isrmbbuy").toString() != QLatin1String("1"))
          return SandboxServer::failure("该奖品不支持现金购买");
        price = count * SandboxMoney::centsOrZero(prize.value("rmbprice"));
        purchase = QVariantMap{{"accountId", userId},
                               {"prize", prize},
                               {"count", count},
                               {"stock", SandboxPurchases::kMoneyStock}};
        entry.kind = SandboxLedger::Kind::Prize;
      }
      if (price <= 0) return SandboxServer::failure("订单金额有误");
    } else if (type == QLatin1String("1") && !p.value("awardId").toString().isEmpty()) {
      // A treasure-room code is priced by its room ("awardId"), not by the
      // app, and only while the room has a seat the user may still take.
      awardId = p.value("awardId").toString();
      if (const auto refused = SandboxRooms::refuseSeatOrder(server, userId, awardId))
        return SandboxServer::failure(*refused);
      price = SandboxMoney::centsOrZero(SandboxRooms::room(server, awardId).value("joinprice"));
      if (price <= 0) return SandboxServer::failure("订单金额有误");
      entry.kind = SandboxLedger::Kind::RoomSeat;
    } else if (!isPrice(p.value("price").toString(), &price)) {
      return SandboxServer::failure("订单金额有误");
    } else if (type == QLatin1String("3")) {
      entry.kind = SandboxLedger::Kind::CoinRecharge;
      entry.coins = rechargeCoins(server, price);
      if (entry.coins <= 0) return SandboxServer::failure("充值选项不存在");
    } else if (type == QLatin1String("0")) {
      entry.kind = SandboxLedger::Kind::BonusTopUp;
      entry.bonusCents = price;
    } else if (type == QLatin1String("1")) {
      entry.kind = SandboxLedger::Kind::Plain;
    } else {
      return SandboxServer::failure("订单类型有误");
    }
    const bool reduce = p.value("isreduce").toString() == QLatin1String("1");
    const qint64 held = reduce ? qMin(SandboxWallet::bonusCents(server, userId), price) : 0;
    const QString orderId = QStringLiteral("FL%1").arg(nextOrderNumber(server), 10, 10, QChar('0'));
    const bool paid = held >= price;
    entry.id = orderId;
    entry.amountCents = price - held;
    entry.heldCents = held;
    entry.road = paid ? SandboxLedger::Road::Balance : SandboxLedger::Road::PaymentApp;
    // A prize order holds its units while it waits for its payment.
    if (!purchase.isEmpty() && !SandboxPurchases::hold(server, orderId, purchase))
      return SandboxServer::failure("该奖品库存不足");
    if (!ledger.open(entry)) {
      SandboxPurchases::release(server, orderId);
      return SandboxServer::failure("订单创建失败");
    }
    QVariantMap all = orders(server);
    all.insert(orderId, QVariantMap{{"userId", p.value("userId")},
                                    {"held", SandboxMoney::yuan(held)},
                                    {"paid", false},
                                    {"price", SandboxMoney::yuan(price - held)},
                                    {"subject", p.value("subject")},
                                    {"orderType", type},
                                    {"awardId", awardId}});
    setOrders(server, all);
    if (paid) ledger.settle(orderId, "balance");
    QVariantMap data{{"orderId", orderId},        {"subject", p.value("subject")},
                     {"body", p.value("body")},   {"price", SandboxMoney::yuan(price - held)},
                     {"payid", p.value("payid")}, {"status", paid ? 1 : 0}};
    return SandboxServer::success(data, paid ? "奖金已支付" : "订单已创建");
  });

  server.addRoute("wlp/alipay/releasePrice.do", [&server](const HttpRequest& http) {
    const auto check = plainUser(server, http, "userId");
    if (!check.user) return *check.failure;
    const QString orderId = http.params.value("orderId").toString();
    QVariantMap all = orders(server);
    SandboxLedger& ledger = SandboxLedger::of(server);
    const SandboxLedger::Entry* entry = ledger.find(orderId);
    if (!all.contains(orderId) || !entry || entry->accountId != http.params.value("userId"))
      return SandboxServer::failure("订单不存在");
    if (entry->status == SandboxLedger::Status::Settled)
      return SandboxServer::failure("订单已支付");
    // A payment the payment app still processes is not released either.
    if (entry->status == SandboxLedger::Status::Processing)
      return SandboxServer::failure("订单处理中");
    // The bonus it held comes back once, when the order closes (here, or
    // already when its payment failed or another replaced it).
    ledger.close(orderId, SandboxLedger::Status::Released);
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
    // The number as the address book writes it: its digits count.
    if (!phone.match(SandboxUsers::phoneDigits(http.params.value("phone").toString())).hasMatch())
      return SandboxServer::failure("手机号码有误");
    // The prizes given, by exchange id.
    QVariantMap given = server.state().value("wallet/given").toMap();
    if (given.contains(exchangeId)) return SandboxServer::failure("该奖品已赠送");
    // The prize leaves the giver's lists.
    if (const auto refused =
            sandboxGivePrize(server, http.params.value("accountId").toString(), exchangeId))
      return SandboxServer::failure(*refused);
    given.insert(exchangeId, http.params.value("accountId"));
    server.state().insert("wallet/given", given);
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
