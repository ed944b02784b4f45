// Coin purchases, money orders of shop prizes, the sellers of a prize, the
// official prizes and red envelopes. Coins and the cash balance are the
// signed-in account's own ("allpoints", "totalbonus") and go down with every
// purchase; a purchase lowers the prize's stock and puts the prize in the
// buyer's unexchanged list (a money order holds its units until it is paid
// or ends unpaid); red envelopes open once per user and ad.
#include <QHash>

#include "server/SandboxLedger.h"
#include "server/SandboxMoney.h"
#include "server/SandboxPurchases.h"
#include "server/SandboxServer.h"
#include "server/SandboxTrades.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"

namespace {

// Failure texts shared by buyExchangePrize.do and buyPrize.do, which both check stock before
// coins.
const QString kNotEnoughCoinsText = QStringLiteral("您的摇币不足");
const QString kSoldOutText = QStringLiteral("该奖品库存不足");

// When advid is passed it receives the ad that offers the prize, and buyExchangePrize.do rejects a
// request whose advid differs from it, so a prize is bought only through its own ad.
QVariantMap prizeById(SandboxServer& server, const QString& prizeid, QString* advid = nullptr) {
  return SandboxPurchases::offeredPrize(server, prizeid, advid);
}

// A prize other users sell on the market ("用户出售"): its listing there.
QVariantMap marketPrize(SandboxServer& server, const QString& prizeid) {
  // The market listings are type "1" of the same sample the exchange prize list serves; the match
  // is copied with "name" and "points" set from "prizename" and "dealpoints", so callers reading
  // name and price get the listing's name and asking price.
  const QVariantList listed =
      server.sampleData("exchange/queryPrizeList.json").toMap().value("1").toList();
  for (const QVariant& v : listed) {
    QVariantMap prize = v.toMap();
    if (prize.value("prizeid").toString() != prizeid) continue;
    prize.insert("name", prize.value("prizename"));
    prize.insert("points", prize.value("dealpoints"));
    return prize;
  }
  // An empty map means the prize is not listed; buyPrize.do then answers that the prize does not
  // exist.
  return {};
}

// Any text that is not a positive integer counts as 0, which the callers reject: "3" gives 3,
// while "0", "-2", "abc", "" and an overflowing number all give 0.
int count(const QString& text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  return ok && n > 0 ? n : 0;
}

// Takes `coins` from the account for the prize; false (nothing taken) when it
// has too few.
bool spendCoins(SandboxRequest& r, int coins, const QVariantMap& prize) {
  // Listings carry "prizename", and offered prizes are read by "name"; the chosen one becomes the
  // text of the coin row.
  const QString name = prize.value(prize.contains("prizename") ? "prizename" : "name").toString();
  // A negative price is refused here because -coins would then add coins; a price of 0 still calls
  // changeCoins with a change of 0.
  return coins >= 0 && SandboxWallet::changeCoins(r.server, r.value("accountId"), -coins,
                                                  SandboxWallet::CoinRow::kPrize,
                                                  QStringLiteral("兑换奖品：") + name);
}

// Each counter lives in the server state and starts at base + 1: the first order id is "60001",
// the next "60002". Counters with different names do not share numbers.
QString nextId(SandboxServer& server, const QString& counter, int base) {
  const int n = server.state().value(counter).toInt() + 1;
  server.state().insert(counter, n);
  return QString::number(base + n);
}

// Puts `n` of the paid prize in the buyer's list and answers with the coins
// left and the exchange id of the (last) unit it holds now.
HttpResponse boughtWithCoins(SandboxRequest& r, const QVariantMap& user, const QVariantMap& prize,
                             int n) {
  // grant returns the exchange ids of the units it handed out; when it returns none the reply's
  // exchangeid is empty.
  const QStringList granted = SandboxPurchases::grant(r.server, r.value("accountId"), prize, n);
  return SandboxServer::success(
      QVariantMap{{"allpoints", user.value("allpoints")},
                  {"exchangeid", granted.isEmpty() ? QString() : granted.last()}},
      QStringLiteral("购买成功"));
}

}  // namespace

void registerDealRoutes(SandboxServer& server) {
  server.addEndpoint(
      {.area = "deal",
       .path = "wlp/modeal_618/queryAccountPrizeList.do",
       .encrypted = {"appid", "accountId", "exchangeid"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        // Every route here starts this way and returns the failure response as soon as one is set.
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        // Other users' offers only: the asking user's own are not for them to buy.
        QVariantList offers;
        // deal/sellers.json maps an exchange id to the offers listed under it; offers already
        // bought through buyPrize.do are dropped as sold.
        for (const QVariant& o :
             r.server.sampleData("deal/sellers.json").toMap().value(r.value("exchangeid")).toList())
          if (!SandboxPurchases::isOfferSold(r.server, o.toMap().value("exchangeid").toString()) &&
              o.toMap().value("accountId").toString() != r.value("accountId"))
            offers.append(o);
        // The ids and seller of each offer leave encrypted with the request's keys.
        return SandboxServer::success(
            SandboxServer::encryptFields(offers, {"prizeid", "exchangeid", "accountId"}, r.keys));
      });

  server.addEndpoint(
      {.area = "deal",
       .path = "wlp/modeal_618/buyExchangePrize.do",
       .encrypted = {"appid", "accountId", "advid", "prizeid"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        QString advid;
        // The order of checks matters: stock is taken before coins, and it is given back when
        // coins fail, so a failed purchase leaves the stock as it was.
        const QVariantMap prize = prizeById(r.server, r.value("prizeid"), &advid);
        if (prize.isEmpty() || advid != r.value("advid"))
          return SandboxServer::failure(QStringLiteral("该奖品不存在"));
        const int n = count(r.value("buycount"));
        if (n == 0) return SandboxServer::failure(QStringLiteral("购买数量有误"));
        // The limit is compared with this request's count alone. With maxexcount 2, a buycount of
        // 3 is refused; a prize without maxexcount reads as 0 and refuses every count.
        if (n > prize.value("maxexcount").toInt())
          return SandboxServer::failure(QStringLiteral("超出每人限购数量"));
        if (!SandboxPurchases::takeStock(r.server, prize, SandboxPurchases::kCoinStock, n))
          return SandboxServer::failure(kSoldOutText);
        // The cost is the count times the unit price: 3 units at 40 points cost 120 coins.
        if (!spendCoins(r, n * prize.value("points").toInt(), prize)) {
          SandboxPurchases::giveBackStock(r.server, prize, SandboxPurchases::kCoinStock, n);
          return SandboxServer::failure(kNotEnoughCoinsText);
        }
        return boughtWithCoins(r, *check.user, prize, n);
      });

  server.addEndpoint(
      {.area = "deal",
       .path = "wlp/modeal_618/queryLocalPrizeDetail.do",
       .encrypted = {"appid", "accountId", "prizeid"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        // deal/prizes.json is a list; the first entry with the prizeid is answered, with this
        // server's stock merged in by withStock.
        for (const QVariant& v : r.server.sampleData("deal/prizes.json").toList()) {
          if (v.toMap().value("prizeid").toString() != r.value("prizeid")) continue;
          return SandboxServer::success(SandboxServer::encryptFields(
              SandboxPurchases::withStock(r.server, v.toMap()), {"imgpath", "prizeid"}, r.keys));
        }
        return SandboxServer::failure(QStringLiteral("该奖品不存在"));
      });

  server.addEndpoint(
      {.area = "deal",
       .path = "wlp/modeal_618/buyPrize.do",
       .encrypted = {"appid", "accountId", "prizeid", "exchangeid"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        // Buytype "1" buys one listed offer from another user; any other value buys one unit from
        // the prize's coin stock.
        const bool fromOffer = r.value("buytype") == QLatin1String("1");
        QVariantMap prize = prizeById(r.server, r.value("prizeid"));
        // The market listing is consulted only for offers, and only when the prize is not an
        // offered one.
        if (prize.isEmpty() && fromOffer) prize = marketPrize(r.server, r.value("prizeid"));
        if (prize.isEmpty()) return SandboxServer::failure(QStringLiteral("该奖品不存在"));
        int price = prize.value("points").toInt();
        QVariantMap offer;
        if (fromOffer) {
          // Another user's offer: its own asking price, never the client's.
          const QVariantMap sellers = r.server.sampleData("deal/sellers.json").toMap();
          // Every seller list is scanned, so when two offers share an exchange id the last one
          // found is used.
          for (auto it = sellers.constBegin(); it != sellers.constEnd(); ++it)
            for (const QVariant& o : it->toList())
              if (o.toMap().value("exchangeid").toString() == r.value("exchangeid"))
                offer = o.toMap();
          if (offer.isEmpty() || SandboxPurchases::isOfferSold(r.server, r.value("exchangeid")))
            return SandboxServer::failure(QStringLiteral("该奖品已售出"));
          price = offer.value("dealpoints").toInt();
        } else if (!SandboxPurchases::takeStock(r.server, prize, SandboxPurchases::kCoinStock, 1)) {
          return SandboxServer::failure(kSoldOutText);
        }
        if (!spendCoins(r, price, prize)) {
          // Stock is given back only on the official path, the one path that took it.
          if (offer.isEmpty())
            SandboxPurchases::giveBackStock(r.server, prize, SandboxPurchases::kCoinStock, 1);
          return SandboxServer::failure(kNotEnoughCoinsText);
        }
        // The offer is marked sold only after the coins were taken, so a buyer without enough
        // coins leaves it on sale.
        if (!offer.isEmpty()) SandboxPurchases::sellOffer(r.server, offer, prize);
        return boughtWithCoins(r, *check.user, prize, 1);
      });

  server.addEndpoint(
      {.area = "deal",
       .path = "wlp/modeal_618/createShopPrizeOrder.do",
       .encrypted = {"appid", "accountId", "prizeid"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        const QVariantMap prize = prizeById(r.server, r.value("prizeid"));
        // Only prizes marked isrmbbuy "1" can be ordered for money.
        if (prize.isEmpty() || prize.value("isrmbbuy").toString() != QLatin1String("1"))
          return SandboxServer::failure(QStringLiteral("该奖品不支持现金购买"));
        const int n = count(r.value("buycount"));
        if (n == 0) return SandboxServer::failure(QStringLiteral("购买数量有误"));
        // The price is kept in cents; an rmbprice that centsOrZero cannot read gives 0 and is
        // refused below. If one unit is 1990 cents, two cost 3980, and the reply shows
        // SandboxMoney::yuan(3980).
        const qint64 price = n * SandboxMoney::centsOrZero(prize.value("rmbprice"));
        if (price <= 0) return SandboxServer::failure(QStringLiteral("该奖品不支持现金购买"));
        const QVariantMap purchase{{"accountId", r.value("accountId")},
                                   {"prize", prize},
                                   {"count", n},
                                   {"stock", SandboxPurchases::kMoneyStock}};
        const QString subject =
            prize.value(prize.contains("prizename") ? "prizename" : "name").toString();
        QVariantMap order{{"orderid", nextId(r.server, "deal/order", 60000)},
                          {"price", SandboxMoney::yuan(price)},
                          {"subject", subject}};
        // The balance pays only when the user asks for it with isreduce "1" and it covers the
        // whole price; otherwise the order goes to the card, and nothing is split between the two.
        const bool fromBalance = r.value("isreduce") == QLatin1String("1") &&
                                 SandboxWallet::bonusCents(r.server, r.value("accountId")) >= price;
        // The purchase waits under the id its payment settles.
        const QString key = fromBalance ? order.value("orderid").toString()
                                        : nextId(r.server, "deal/trade", 2024000);
        order.insert("tradepayid", fromBalance ? QStringLiteral("0") : key);
        // The order holds its units while it waits for its payment.
        if (!SandboxPurchases::hold(r.server, key, purchase))
          return SandboxServer::failure(kSoldOutText);
        SandboxLedger& ledger = SandboxLedger::of(r.server);
        // A balance order holds the whole price with nothing to pay; a card order is the opposite.
        if (!ledger.open(
                {.id = key,
                 .accountId = r.value("accountId"),
                 .kind = SandboxLedger::Kind::Prize,
                 .amountCents = fromBalance ? 0 : price,
                 .heldCents = fromBalance ? price : 0,
                 .road = fromBalance ? SandboxLedger::Road::Balance : SandboxLedger::Road::Card,
                 .subject = subject})) {
          // When the ledger entry cannot be opened, the held units are released, so no units stay
          // tied to an order that does not exist.
          SandboxPurchases::release(r.server, key);
          return SandboxServer::failure(QStringLiteral("订单创建失败"));
        }
        if (fromBalance) {
          // A balance order is settled within this request, under the same key its units are held
          // by.
          ledger.settle(key, "balance");
        } else {
          // Settled once the gateway reports the trade paid.
          SandboxTrades::add(r.server, key, price, subject, r.value("accountId"));
        }
        return SandboxServer::success(order, QStringLiteral("订单已创建"));
      });

  server.addEndpoint(
      {.area = "deal",
       .path = "wlp/modeal_618/toGetRedEnvelope.do",
       .encrypted = {"appid", "accountId", "advid"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        QVariantMap ad;
        // The last ad with the advid wins; an unknown advid leaves the map empty, which fails the
        // check that follows.
        for (const QVariant& v : r.server.sampleData("home/ads.json").toList())
          if (v.toMap().value("advid").toString() == r.value("advid")) ad = v.toMap();
        if (ad.value("isgethongbao").toString() != QLatin1String("1"))
          return SandboxServer::failure(QStringLiteral("该活动没有红包"));
        // One flag per account and ad, so the same user can still open the envelopes of other ads.
        const QString key = "deal/red/" + r.value("accountId") + '/' + r.value("advid");
        if (r.server.state().value(key).toBool())
          return SandboxServer::failure(QStringLiteral("您已经领过这个红包了"));
        // The flag is set before the credit and lasts as long as the server state does, so a
        // repeated request is refused even if the credit was 0.
        r.server.state().insert(key, true);
        // The ad's "red" amount is turned into cents; a value centsOrZero cannot read credits 0.
        SandboxWallet::changeBonus(
            r.server, r.value("accountId"), SandboxMoney::centsOrZero(ad.value("red")),
            SandboxWallet::BonusRow::kRedEnvelope, QStringLiteral("摇一摇红包"));
        // The envelope's kind for some sample ads: 1 coins, 2 cash; the
        // others send none (the app takes 1).
        static const QHash<QString, QString> kinds = {{"1001", "1"}, {"1004", "2"}};
        // The reply's bonus is the ad's "red" value as stored, not the cents that were credited.
        QVariantMap data{{"bonus", ad.value("red")}};
        if (kinds.contains(r.value("advid")))
          data.insert("hongbaotype", kinds.value(r.value("advid")));
        return SandboxServer::success(
            data, QStringLiteral("恭喜您获得%1元红包").arg(ad.value("red").toString()));
      });
}
