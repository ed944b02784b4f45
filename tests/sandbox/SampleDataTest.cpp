// The sample data as the app meets it agrees with itself: a prize id names
// one prize in every file, every listed prize opens its detail, the detail
// says what the list said, and a prize listed for sale can be bought the way
// the app buys it, at the price shown.
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <algorithm>

#include "SandboxModelTest.h"
#include "api/DealModel.h"
#include "api/ExchangeCenterModel.h"
#include "api/HomeADModel.h"
#include "api/PaymentRecords.h"
#include "api/PrizeRecords.h"
#include "api/RMBTradeModel.h"
#include "api/UserPrizeModel.h"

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

}  // namespace
