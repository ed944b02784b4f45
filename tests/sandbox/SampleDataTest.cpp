// The sample data as the app meets it agrees with itself: a prize id names
// one prize in every file, with the same facts in every copy held, every
// listed prize opens its detail, the detail says what the list said, a prize
// listed for sale can be bought the way the app buys it, at the price shown,
// and an unpaid order has one deadline.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>

#include "SandboxModelTest.h"
#include "api/DealModel.h"
#include "api/ExchangeCenterModel.h"
#include "api/HomeADModel.h"
#include "api/PaymentRecords.h"
#include "api/PrizeRecords.h"
#include "api/RMBTradeModel.h"
#include "api/UserPrizeModel.h"
#include "server/SandboxCatalogue.h"
#include "server/SandboxUnpaidOrders.h"

namespace {

// A record of a sample file that names a prize.
struct Mention {
  QString where;
  QString name;
  QString picture;
  QString advid;  // the ad the record puts the prize in; empty when it says none
};

// Every prize a list shows the user, as the app reads the list.
struct Listed {
  enum Kind { Ad, Official, Market, Room } kind;
  QString where;
  QString prizeid;
  QString exchangeid;  // official and market rows
  QString advid;       // an ad's own prizes
  QString name;
  QString coins;      // coin price; empty when the list shows none
  QString coinStock;  // empty when the list shows none
  QString money;      // money price in yuan; empty when the list shows none
  QString moneyStock;
  QString isrmbbuy;
};

class SampleData : public SandboxModelTest {
 protected:
  QVariantList sample(const char* file) { return server().sampleData(file).toList(); }

  // The id of every prize record in the sample files, with what it says.
  QMultiHash<QString, Mention> mentions() {
    QMultiHash<QString, Mention> all;
    const auto add = [&](const QString& where, const QVariantMap& r, const char* idKey,
                         const char* nameKey, const char* pictureKey, const QString& advid) {
      const QString id = r.value(idKey).toString();
      if (!id.isEmpty())
        all.insert(id, {where, r.value(nameKey).toString(), r.value(pictureKey).toString(), advid});
    };
    for (const QVariant& v : sample("home/ads.json")) {
      const QVariantMap ad = v.toMap();
      const QString advid = ad.value("advid").toString();
      for (const QVariant& a : ad.value("awards").toList())
        add("ad " + advid + " wheel", a.toMap(), "prizeid", "tuntablename", "", advid);
      for (const QVariant& s : ad.value("small").toList())
        add("ad " + advid + " on sale", s.toMap(), "prizeid", "prizename", "prizeimgpath", advid);
    }
    for (const QVariant& v : sample("home/prizes.json"))
      add("ad prize details", v.toMap(), "prizeid", "name", "imgpath",
          v.toMap().value("advid").toString());
    for (const QVariant& v : sample("exchange/queryExPrize_new.json"))
      add("exchange list", v.toMap(), "prizeid", "prizename", "imgpath",
          v.toMap().value("advid").toString());
    const QVariantMap lists = server().sampleData("exchange/queryPrizeList.json").toMap();
    for (auto it = lists.begin(); it != lists.end(); ++it)
      for (const QVariant& v : it.value().toList())
        add("prize list " + it.key(), v.toMap(), "prizeid", "prizename", "imgpath", "");
    for (const QVariant& v : sample("deal/prizes.json"))
      add("official prize details", v.toMap(), "prizeid", "name", "imgpath", "");
    const QVariantMap held = server().sampleData("prizes/prizes.json").toMap();
    for (auto it = held.begin(); it != held.end(); ++it)
      for (const QVariant& v : it.value().toList())
        add("prizes of " + it.key(), v.toMap(), "prizeid", "name", "imgpath",
            v.toMap().value("advid").toString());
    for (const QVariant& v : sample("rooms/rooms.json"))
      add("rooms", v.toMap(), "prizemessageid", "prizename", "imgpath", "");
    return all;
  }

  // Every prize the lists show: the exchange, official and market lists page
  // by page, each ad's prizes on sale, and every room's prize.
  QList<Listed> listed() {
    QList<Listed> out;
    ExchangeCenterModel& exchange = ExchangeCenterModel::sharedModel();
    const auto pages = [&](const std::function<void(const QString&, ModelOutcome::Block)>& page,
                           const std::function<void(const ExchangePrizeItem&)>& take) {
      for (int n = 0, total = 1; n < total; ++n) {
        const ModelOutcome o = run([&](auto b) { page(QString::number(n), b); });
        EXPECT_TRUE(o.ok) << o.msg.toStdString();
        if (!o.ok) return;
        total = o.as<ExchangePrizePage>().totalpages.value_or(0);
        for (const ExchangePrizeItem& item : o.as<ExchangePrizePage>().prizes)
          take(item);
      }
    };
    pages([&](const QString& n, auto b) { exchange.queryExPrizeNew(n, "", "", b); },
          [&](const ExchangePrizeItem& i) {
            out.append({Listed::Ad, "exchange list", i.prizeid(), "", "", i.prizename(),
                        i.dealpoints(), i.prizecount(), i.price(), "", i.isrmbbuy()});
          });
    pages(
        [&](const QString& n, auto b) { exchange.queryPrizeList(n, "0", "", "", b); },
        [&](const ExchangePrizeItem& i) {
          out.append({Listed::Official, "official list", i.prizeid(), i.exchangeid(), "",
                      i.prizename(), i.dealpoints(), i.prizecount(), i.price(), "", i.isrmbbuy()});
        });
    pages([&](const QString& n, auto b) { exchange.queryPrizeList(n, "1", "", "", b); },
          [&](const ExchangePrizeItem& i) {
            out.append({Listed::Market, "market", i.prizeid(), i.exchangeid(), "", i.prizename(),
                        i.dealpoints(), "", "", "", ""});
          });
    for (const QVariant& v : sample("home/ads.json")) {
      const QString advid = v.toMap().value("advid").toString();
      const ModelOutcome o =
          run([&](auto b) { HomeADModel::sharedModel().queryAdvDetailWithAdvid(advid, b); });
      EXPECT_TRUE(o.ok) << advid.toStdString() << " " << o.msg.toStdString();
      if (!o.ok) continue;
      for (const SellerDetailAward& a : o.as<AdvDetailModel>().awards())
        out.append({Listed::Ad, "ad " + advid, a.prizeid(), "", advid, a.prizename(),
                    a.dealpoints(), a.prizeexcount(), a.rmbprice(), a.rmbcount(), a.isrmbbuy()});
    }
    for (const QVariant& v : sample("rooms/rooms.json")) {
      const QVariantMap room = v.toMap();
      out.append({Listed::Room, "room", room.value("prizemessageid").toString(), "", "",
                  room.value("prizename").toString(), "", "", "", "", ""});
    }
    return out;
  }

  // The detail the prize detail screen fetches for a row of that list.
  std::optional<PrizeDetailItem> detail(const Listed& p, QString* msg) {
    ModelOutcome o;
    switch (p.kind) {
      case Listed::Ad:
      case Listed::Room:
        o = run([&](auto b) {
          HomeADModel::sharedModel().queryAdvPrizeDetail2WithPrizeid(p.prizeid,
                                                                     p.kind == Listed::Room, b);
        });
        *msg = o.msg;
        if (!o.ok) return std::nullopt;
        return PrizeDetailItem::initWithDataDic(o.as<QVariantMap>());
      case Listed::Official:
        o = run([&](auto b) {
          DealModel::sharedModel().queryLocalPrizeDetailWithPrizeid(p.prizeid, b);
        });
        break;
      case Listed::Market:
        o = run([&](auto b) {
          UserPrizeModel::shareModel().queryPrizeDetail2WithExchangeid(p.exchangeid, b);
        });
        break;
    }
    *msg = o.msg;
    if (!o.ok) return std::nullopt;
    return o.as<PrizeDetailItem>();
  }

  int coins() { return account().value("allpoints").toInt(); }

  // The pool's "未兑换" as the app pages it.
  QList<UserPrizeOtherItem> pool() {
    UserPrizeModel& model = UserPrizeModel::shareModel();
    ModelOutcome o = run([&](auto b) { model.queryUnExchangePrize(true, "pool", b); });
    EXPECT_TRUE(o.ok) << o.msg.toStdString();
    auto list = o.as<std::shared_ptr<UserPrizeItemModelBase>>();
    while (list && list->currentPage() + 1 < list->totalPage()) {
      o = run([&](auto b) { model.queryUnExchangePrize(false, "pool", b); });
      EXPECT_TRUE(o.ok) << o.msg.toStdString();
      list = o.as<std::shared_ptr<UserPrizeItemModelBase>>();
    }
    return list ? list->items<UserPrizeOtherItem>() : QList<UserPrizeOtherItem>();
  }
  // The seconds the pool's row of the order counts down from; -1 when it is
  // not listed.
  qint64 poolSecondsLeft(const QString& payid) {
    for (const UserPrizeOtherItem& item : pool())
      if (item.payid() == payid) return item.passtimesec().toLongLong();
    return -1;
  }
};

double yuan(const QString& text) {
  return text.toDouble();
}

// One id, one prize: every record that carries a prize id gives it the same
// name, the same picture and the same ad.
TEST_F(SampleData, EachPrizeIdNamesOnePrize) {
  const QMultiHash<QString, Mention> all = mentions();
  ASSERT_GT(all.size(), 50);
  for (const QString& id : QSet<QString>(all.keyBegin(), all.keyEnd())) {
    const QList<Mention> of = all.values(id);
    const Mention* named = nullptr;
    const Mention* pictured = nullptr;
    const Mention* placed = nullptr;
    for (const Mention& m : of) {
      if (!named) named = &m;
      EXPECT_EQ(m.name, named->name) << id.toStdString() << ": " << m.where.toStdString()
                                     << " against " << named->where.toStdString();
      if (!m.picture.isEmpty()) {
        if (!pictured) pictured = &m;
        EXPECT_EQ(m.picture, pictured->picture) << id.toStdString() << ": " << m.where.toStdString()
                                                << " against " << pictured->where.toStdString();
      }
      if (!m.advid.isEmpty()) {
        if (!placed) placed = &m;
        EXPECT_EQ(m.advid, placed->advid) << id.toStdString() << ": " << m.where.toStdString()
                                          << " against " << placed->where.toStdString();
      }
    }
  }
  // The market's sellers offer prizes that exist.
  const QVariantMap sellers = server().sampleData("deal/sellers.json").toMap();
  for (const QVariant& list : sellers)
    for (const QVariant& offer : list.toList())
      EXPECT_TRUE(all.contains(offer.toMap().value("prizeid").toString()))
          << offer.toMap().value("prizeid").toString().toStdString();
}

// Every prize a list shows opens its detail, which says what the row said
// and carries its period and days left (the screens show "还剩:\n%@天过期").
TEST_F(SampleData, EveryListedPrizeHasItsDetail) {
  const QList<Listed> rows = listed();
  ASSERT_GT(rows.size(), 40);
  for (const Listed& p : rows) {
    SCOPED_TRACE((p.where + " " + p.prizeid + " " + p.name).toStdString());
    QString msg;
    const auto d = detail(p, &msg);
    ASSERT_TRUE(d) << msg.toStdString();
    EXPECT_EQ(d->name(), p.name);
    EXPECT_FALSE(d->starttime().isEmpty());
    EXPECT_FALSE(d->endtime().isEmpty());
    EXPECT_FALSE(d->pasttime().isEmpty());
    if (!p.coins.isEmpty()) {
      EXPECT_EQ(d->points(), p.coins);
    }
    if (!p.coinStock.isEmpty()) {
      EXPECT_EQ(d->excount(), p.coinStock);
    }
    if (!p.isrmbbuy.isEmpty()) {
      EXPECT_EQ(d->isrmbbuy(), p.isrmbbuy);
    }
    if (!p.money.isEmpty() && p.isrmbbuy == "1") {
      EXPECT_EQ(yuan(d->rmbprice()), yuan(p.money));
    }
    if (!p.moneyStock.isEmpty()) {
      EXPECT_EQ(d->rmbcount(), p.moneyStock);
    }
    // An ad's prize is bought through its ad.
    if (p.kind == Listed::Ad) {
      EXPECT_FALSE(d->advid().isEmpty());
    }
    if (!p.advid.isEmpty()) {
      EXPECT_EQ(d->advid(), p.advid);
    }
  }
}

// Every prize a list offers for coins or money can be bought as the purchase
// screen buys it (with coins; with money by card or on the payment page), and
// costs what its detail shows.
TEST_F(SampleData, EveryPrizeListedForSaleCanBeBought) {
  account().insert("allpoints", "10000000");
  DealModel& deal = DealModel::sharedModel();
  int coinBuys = 0;
  int moneyOrders = 0;
  for (const Listed& p : listed()) {
    if (p.kind == Listed::Room) continue;
    SCOPED_TRACE((p.where + " " + p.prizeid + " " + p.name).toStdString());
    QString msg;
    const auto d = detail(p, &msg);
    ASSERT_TRUE(d) << msg.toStdString();
    if (p.kind == Listed::Market) {
      // The cheapest other user's offer, at its own price.
      const ModelOutcome offers =
          run([&](auto b) { deal.queryAccountPrizeListWithExchangeid(p.exchangeid, b); });
      ASSERT_TRUE(offers.ok) << offers.msg.toStdString();
      const auto& list = offers.as<QList<AccountItem>>();
      ASSERT_FALSE(list.isEmpty());
      const AccountItem cheapest = *std::min_element(
          list.begin(), list.end(), [](const AccountItem& a, const AccountItem& b) {
            return a.dealpoints().toInt() < b.dealpoints().toInt();
          });
      const int before = coins();
      const ModelOutcome bought = run([&](auto b) {
        deal.buyPrizeWithPrizeid(p.prizeid, cheapest.exchangeid(), "1", cheapest.dealpoints(), b);
      });
      EXPECT_TRUE(bought.ok) << bought.msg.toStdString();
      EXPECT_EQ(before - coins(), cheapest.dealpoints().toInt());
      ++coinBuys;
      continue;
    }
    const bool official = p.kind == Listed::Official;
    if (d->isexchange() == "1" && d->excount().toInt() > 0) {
      const int before = coins();
      const ModelOutcome bought = run([&](auto b) {
        if (official)
          deal.buyPrizeWithPrizeid(p.prizeid, p.exchangeid, "0", d->points(), b);
        else
          deal.buyExchangePrizeWithAdvid(d->advid(), p.prizeid, "1", b);
      });
      EXPECT_TRUE(bought.ok) << "with coins: " << bought.msg.toStdString();
      EXPECT_EQ(before - coins(), d->points().toInt());
      ++coinBuys;
    }
    if (d->isrmbbuy() == "1" && d->rmbcount().toInt() > 0) {
      const ModelOutcome order = run([&](auto b) {
        deal.createShopPrizeOrderWithPrizeid(p.prizeid, "1", "0", official ? "1" : "0", b);
      });
      EXPECT_TRUE(order.ok) << "by card: " << order.msg.toStdString();
      if (order.ok) {
        EXPECT_EQ(yuan(order.as<TradeOrderItem>().price()), yuan(d->rmbprice()));
      }
      const ModelOutcome alipay = run([&](auto b) {
        RMBTradeModel::sharedModel().createOrder("0", QString(), "1", official ? "1" : "0",
                                                 d->name(), d->note(), "2", p.prizeid, QString(),
                                                 QString(), b);
      });
      EXPECT_TRUE(alipay.ok) << "on the payment page: " << alipay.msg.toStdString();
      if (alipay.ok) {
        EXPECT_EQ(yuan(alipay.as<MoneyOrderItem>().price()), yuan(d->rmbprice()));
      }
      ++moneyOrders;
    }
  }
  EXPECT_GT(coinBuys, 30);
  EXPECT_GT(moneyOrders, 15);
}

// Every goods award of a wheel names a prize its ad gives: the prize a shake
// puts in the winner's pool, with its detail.
TEST_F(SampleData, EveryGoodsAwardIsAPrizeOfItsAd) {
  int goods = 0;
  for (const QVariant& v : sample("home/ads.json")) {
    const QVariantMap ad = v.toMap();
    for (const QVariant& a : ad.value("awards").toList()) {
      const QVariantMap award = a.toMap();
      if (QStringList{"0", "1", "5"}.contains(award.value("advtype").toString())) continue;
      ++goods;
      SCOPED_TRACE((ad.value("advid").toString() + " " + award.value("tuntablename").toString())
                       .toStdString());
      const QVariantMap prize =
          SandboxCatalogue::adPrize(server(), award.value("prizeid").toString());
      ASSERT_FALSE(prize.isEmpty());
      EXPECT_EQ(prize.value("advid"), ad.value("advid"));
      EXPECT_EQ(prize.value("name"), award.value("tuntablename"));
    }
  }
  EXPECT_GT(goods, 8);
}

// Every copy of one prize id (each account's held prizes, the ad prizes'
// and official prizes' details) tells the same facts: price, kind, exchange
// ways, coin value, names and picture; no goods name carries an order's
// state, so the ticket pay screen names the goods themselves.
TEST_F(SampleData, EveryCopyOfAPrizeTellsTheSameFacts) {
  struct Copy {
    QString where;
    QVariantMap record;
  };
  QMultiHash<QString, Copy> copies;
  const QVariantMap held = server().sampleData("prizes/prizes.json").toMap();
  for (auto it = held.begin(); it != held.end(); ++it)
    for (const QVariant& v : it.value().toList())
      copies.insert(
          v.toMap().value("prizeid").toString(),
          {"prizes of " + it.key() + " " + v.toMap().value("exchangeid").toString(), v.toMap()});
  for (const char* file : {"home/prizes.json", "deal/prizes.json"})
    for (const QVariant& v : sample(file))
      copies.insert(v.toMap().value("prizeid").toString(), {file, v.toMap()});
  const QStringList facts{"prizeprice", "realprice", "prizetype", "exchangetype",
                          "points",     "name",      "goodsname", "imgpath"};
  int compared = 0;
  for (const QString& id : QSet<QString>(copies.keyBegin(), copies.keyEnd())) {
    const QList<Copy> of = copies.values(id);
    compared += of.size() > 1;
    for (const Copy& c : of) {
      EXPECT_FALSE(c.record.value("goodsname").toString().contains("待付款"))
          << c.where.toStdString();
      for (const QString& fact : facts)
        EXPECT_EQ(c.record.value(fact).toString(), of.first().record.value(fact).toString())
            << id.toStdString() << " " << fact.toStdString() << ": " << c.where.toStdString()
            << " against " << of.first().where.toStdString();
    }
  }
  EXPECT_GE(compared, 8);
}

// An unpaid order has one deadline, from when it was made: the pool's
// countdown and the detail's text name the same moment, a reload counts on
// from it instead of starting again, and past it the order is released: the
// pool no longer lists it, its detail and its payment are refused, saying
// that the time to pay is over.
TEST_F(SampleData, AnUnpaidOrderHasOneDeadline) {
  auto clockMs = std::make_shared<qint64>(5'000'000);
  server().http().setClock([clockMs] { return *clockMs; });
  UserPrizeModel& model = UserPrizeModel::shareModel();
  const QStringList orders{"PAY7001", "PAY7003"};
  QHash<QString, qint64> left;
  // The deadlines are made at the pool's first read, between these moments
  // of the wall clock the detail's text is written in.
  const QDateTime before = QDateTime::currentDateTime();
  for (const QString& payid : orders) {
    SCOPED_TRACE(payid.toStdString());
    left[payid] = poolSecondsLeft(payid);
    ASSERT_GT(left[payid], 60);
    const QDateTime now = QDateTime::currentDateTime();
    const ModelOutcome detail = run([&](auto b) { model.prizeNotPayDetailWithPayid(payid, b); });
    ASSERT_TRUE(detail.ok) << detail.msg.toStdString();
    const QString text = detail.as<PrizeDetailItem>().paypasstime();
    const QDateTime shown = QDateTime::fromString(text.mid(2, 19), "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(shown.isValid()) << text.toStdString();
    EXPECT_EQ(text, "请在" + shown.toString("yyyy-MM-dd HH:mm:ss") + "前支付");
    // The countdown's moment, to the second the text tells.
    const QDateTime made = shown.addSecs(-left[payid]);
    EXPECT_GE(made, before.addSecs(-1)) << text.toStdString() << " against " << left[payid];
    EXPECT_LE(made, now) << text.toStdString() << " against " << left[payid];
  }
  // Ten minutes on, a reload counts on from the same deadlines.
  *clockMs += 600'000;
  for (const QString& payid : orders)
    EXPECT_EQ(poolSecondsLeft(payid), left[payid] - 600) << payid.toStdString();
  // Past PAY7001's deadline (the shorter): released; PAY7003 still waits.
  *clockMs += (poolSecondsLeft("PAY7001") + 1) * 1000;
  server().runDueTasks();
  EXPECT_EQ(poolSecondsLeft("PAY7001"), -1);
  EXPECT_GT(poolSecondsLeft("PAY7003"), 0);
  const ModelOutcome detail = run([&](auto b) { model.prizeNotPayDetailWithPayid("PAY7001", b); });
  EXPECT_FALSE(detail.ok);
  EXPECT_EQ(detail.msg, SandboxUnpaidOrders::kExpiredText);
  const ModelOutcome pay = run([&](auto b) { model.createPrizeOrderWithPayid("PAY7001", "0", b); });
  EXPECT_FALSE(pay.ok);
  EXPECT_EQ(pay.msg, SandboxUnpaidOrders::kExpiredText);
}

}  // namespace
