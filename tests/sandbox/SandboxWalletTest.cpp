// The wallet as the server keeps it: each account's coin and money history
// adds up to its balance, a recharge, a top-up and a spend show in the
// history of the account that made them (and nowhere else), a recharge
// option credits what its row promises, a shake's coin win credits what its
// result shows, and the record's prize count follows the prizes held.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "SandboxClient.h"
#include "SandboxServerTest.h"
#include "TestEnv.h"
#include "core/net/ServerSettings.h"
#include "server/SandboxLedger.h"
#include "server/SandboxMoney.h"
#include "server/SandboxWallet.h"

namespace {

const ApiEndpoint kCoinDetail{"wallet", "wlp/moabout_618", "pointDateilByMonth.do"};
const ApiEndpoint kBonusDetail{"wallet", "wlp/moabout_618", "bonusByMonth.do"};
const ApiEndpoint kCoinOrder{"wallet", "wlp/mousercenter_618", "createRechangePointsOrder.do"};
const ApiEndpoint kPhoneCredit{"exchange", "wlp/mophoneapplaybill_618", "applyBillPayment.do"};
const ApiEndpoint kUserDetail{"user", "wlp/mouser_618", "queryUserDetail.do"};
const ApiEndpoint kShopOrder{"deal", "wlp/modeal_618", "createShopPrizeOrder.do"};
const ApiEndpoint kCreatePrizeOrder{"prizes", "wlp/mouserprize_618", "createPrizeOrder.do"};
const ApiEndpoint kShake{"home", "wlp/moprize_618", "getShakeData.do"};

// One row of a history as the detail pages send it, with its month.
struct Row {
  QString yearMonth;
  QString subtotal;  // the month's, as sent
  QVariantMap item;
};

class SandboxWalletTest : public SandboxServerTest {
 protected:
  // Every row of the account's history, newest first, page by page as the
  // app asks for them.
  static QList<Row> history(SandboxClient& client, const ApiEndpoint& endpoint) {
    QList<Row> rows;
    for (int page = 0;; ++page) {
      const QVariantMap reply = client.encoded(
          endpoint, {{"accountId", client.accountId()}, {"appid", "1"}}, {{"currpage", page}});
      EXPECT_EQ(reply.value("status"), "0");
      const char* subtotal = &endpoint == &kCoinDetail ? "subpoints" : "subbonus";
      for (const QVariant& m : reply.value("data").toMap().value("monthArr").toList())
        for (const QVariant& item : m.toMap().value("pointArr").toList())
          rows.append(
              {m.toMap().value("year").toString() + '/' + m.toMap().value("month").toString(),
               m.toMap().value(subtotal).toString(), item.toMap()});
      if (page + 1 >= reply.value("totalpages").toInt() || page > 50) return rows;
    }
  }
  static qint64 amount(const QString& text, bool cents) {
    const qint64 magnitude =
        cents ? SandboxMoney::centsOrZero(text.mid(1)) : text.mid(1).toLongLong();
    return text.startsWith('-') ? -magnitude : magnitude;
  }
  // The history adds up to the balance, month by month to the subtotals
  // sent, and (money) each row's balance to the rows after it.
  static void expectAgrees(const QList<Row>& rows, qint64 balance, bool cents) {
    const char* key = cents ? "bonus" : "points";
    qint64 sum = 0;
    QHash<QString, qint64> months;
    QHash<QString, QString> sent;
    qint64 after = balance;
    for (const Row& row : rows) {
      const qint64 a = amount(row.item.value(key).toString(), cents);
      sum += a;
      months[row.yearMonth] += a;
      sent[row.yearMonth] = row.subtotal;
      if (cents) {
        EXPECT_EQ(SandboxMoney::centsOrZero(row.item.value("totalbonus")), after);
      }
      after -= a;
    }
    EXPECT_EQ(sum, balance);
    for (auto it = months.constBegin(); it != months.constEnd(); ++it)
      EXPECT_EQ(amount(sent.value(it.key()), cents), it.value()) << it.key().toStdString();
    for (int i = 1; i < rows.size(); ++i)
      EXPECT_GE(rows[i - 1].item.value("createtime").toString(),
                rows[i].item.value("createtime").toString());
  }
  void expectAgrees(SandboxClient& client) {
    SCOPED_TRACE(client.accountId().toStdString());
    expectAgrees(history(client, kCoinDetail), SandboxWallet::coins(server, client.accountId()),
                 false);
    expectAgrees(history(client, kBonusDetail),
                 SandboxWallet::bonusCents(server, client.accountId()), true);
  }
  QString userField(SandboxClient& client, const char* field) {
    const QVariantMap reply =
        client.encoded(kUserDetail, {{"accountId", client.accountId()}, {"appid", "1"}});
    const auto record = ApiReply::decryptWholeData(reply.value("data"), kUserDetail.keys().desKey);
    return record ? record->toMap().value(field).toString() : QString();
  }
  QString prizeCount(SandboxClient& client) { return userField(client, "prizecount"); }
};

TEST_F(SandboxWalletTest, EachAccountsHistoryAddsUpToItsBalance) {
  SandboxClient first(server), second(server);
  ASSERT_TRUE(first.signIn("13800138000", "sandbox123"));
  ASSERT_TRUE(second.signIn("13900139000", "sandbox456"));
  expectAgrees(first);
  expectAgrees(second);
  // The two histories are each account's own.
  EXPECT_NE(history(first, kCoinDetail).size(), history(second, kCoinDetail).size());
}

TEST_F(SandboxWalletTest, ARechargeATopUpAndASpendShowForTheAccountThatMadeThem) {
  SandboxClient first(server), second(server);
  ASSERT_TRUE(first.signIn("13800138000", "sandbox123"));
  ASSERT_TRUE(second.signIn("13900139000", "sandbox456"));
  const QList<Row> secondCoins = history(second, kCoinDetail);

  // A top-up of 12.00 (the payment page stands in the ledger's settlement).
  const QVariantMap topUp = first.plain("/wlp/alipay/createOrder.do", {{"userId", "10001"},
                                                                       {"isreduce", "0"},
                                                                       {"price", "12"},
                                                                       {"buycount", "1"},
                                                                       {"orderType", "0"}});
  ASSERT_EQ(topUp.value("status"), "0");
  ASSERT_EQ(SandboxLedger::of(server).settle(
                topUp.value("data").toMap().value("orderId").toString(), "page"),
            SandboxLedger::Settlement::Settled);
  // 3,000 coins and 100 on top, paid from the bonus.
  const QVariantMap recharge =
      first.encoded(kCoinOrder, {{"appid", "1"}, {"points", "3000"}, {"accountId", "10001"}},
                    {{"isreduce", "1"}});
  ASSERT_EQ(recharge.value("status"), "0") << recharge.value("msg").toString().toStdString();
  // 3,000 coins spent on phone credit.
  const QVariantMap spend = first.encoded(kPhoneCredit, {{"appid", "1"},
                                                         {"accountId", "10001"},
                                                         {"dealpoints", "3000"},
                                                         {"userphone", "13800138000"}});
  ASSERT_EQ(spend.value("status"), "0") << spend.value("msg").toString().toStdString();

  const QList<Row> coins = history(first, kCoinDetail);
  ASSERT_GE(coins.size(), 2);
  EXPECT_EQ(coins[0].item.value("points"), "-3000");
  EXPECT_EQ(coins[0].item.value("fromname"), "话费充值：13800138000");
  EXPECT_EQ(coins[1].item.value("points"), "+3100");
  EXPECT_EQ(coins[1].item.value("fromname"), "摇币充值");
  EXPECT_EQ(coins[1].item.value("pointstype"), "14");
  const QList<Row> bonus = history(first, kBonusDetail);
  ASSERT_GE(bonus.size(), 2);
  EXPECT_EQ(bonus[0].item.value("bonus"), "-30.00");
  EXPECT_EQ(bonus[0].item.value("totalbonus"), "38.50");
  EXPECT_EQ(bonus[1].item.value("bonus"), "+12.00");
  EXPECT_EQ(bonus[1].item.value("fromname"), "奖金充值");
  EXPECT_EQ(SandboxWallet::coins(server, "10001"), 1280 + 3100 - 3000);
  expectAgrees(first);
  // The other account saw none of it.
  EXPECT_EQ(history(second, kCoinDetail).size(), secondCoins.size());
  expectAgrees(second);
}

// Each option credits the coins its row promises: "充N个 送M个" is N + M; the
// sample histories' recharges are such rows.
TEST_F(SandboxWalletTest, ARechargeOptionCreditsWhatItsRowPromises) {
  SandboxClient client(server);
  ASSERT_TRUE(client.signIn("13800138000", "sandbox123"));
  const QVariantList options =
      server.sampleData("wallet/rechangePointsList.json").toMap().value("pointArr").toList();
  ASSERT_EQ(options.size(), 4);
  QList<qint64> credited;
  for (const QVariant& v : options)
    credited << v.toMap().value("points").toLongLong() + v.toMap().value("dispoints").toLongLong();
  int recharges = 0;
  for (const QVariant& account : server.sampleData("wallet/history.json").toMap()) {
    for (const QVariant& row : account.toMap().value("coins").toList()) {
      if (row.toMap().value("pointstype") != "14") continue;
      ++recharges;
      EXPECT_TRUE(credited.contains(amount(row.toMap().value("points").toString(), false)))
          << row.toMap().value("points").toString().toStdString();
    }
  }
  EXPECT_GT(recharges, 0);
  for (const QVariant& v : options) {
    const QVariantMap option = v.toMap();
    SCOPED_TRACE(option.value("price").toString().toStdString());
    const qint64 promised =
        option.value("points").toLongLong() + option.value("dispoints").toLongLong();
    EXPECT_LT(option.value("dispoints").toLongLong(), option.value("points").toLongLong());
    // By the payment page (priced by the option) and by the card (by its coins).
    const QVariantMap page =
        client.plain("/wlp/alipay/createOrder.do", {{"userId", "10001"},
                                                    {"isreduce", "0"},
                                                    {"price", option.value("price")},
                                                    {"buycount", "1"},
                                                    {"orderType", "3"}});
    const QVariantMap card = client.encoded(
        kCoinOrder, {{"appid", "1"}, {"points", option.value("points")}, {"accountId", "10001"}},
        {{"isreduce", "0"}});
    for (const QString& id : {page.value("data").toMap().value("orderId").toString(),
                              card.value("data").toMap().value("tradepayid").toString()}) {
      const qint64 before = SandboxWallet::coins(server, "10001");
      ASSERT_EQ(SandboxLedger::of(server).settle(id, "page"), SandboxLedger::Settlement::Settled)
          << id.toStdString();
      EXPECT_EQ(SandboxWallet::coins(server, "10001") - before, promised);
    }
  }
  // A free amount gets no coins on top.
  const QVariantMap free =
      client.encoded(kCoinOrder, {{"appid", "1"}, {"points", "20000"}, {"accountId", "10001"}},
                     {{"isreduce", "0"}});
  const SandboxLedger::Entry* entry =
      SandboxLedger::of(server).find(free.value("data").toMap().value("tradepayid").toString());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->coins, 20000);
  EXPECT_EQ(entry->amountCents, 20000);
}

// One rule on both roads, whatever the list's rate: the coins of an option
// are that option; any other amount is whole units of 10,000 coins at the
// rate, nothing on top. The payment app's order, which names only the price
// the card road quoted, credits the same coins.
TEST_F(SandboxWalletTest, BothRoadsTakeARechargeByOneRule) {
  // The sample's data with 3,000 coins a yuan: 70,000 coins cost 23 yuan.
  QTemporaryDir dir;
  ASSERT_TRUE(copySampleData(dir.path()));
  QVariantMap list = server.sampleData("wallet/rechangePointsList.json").toMap();
  list.insert("prizerate", "3000");
  QFile file(dir.path() + "/wallet/rechangePointsList.json");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QJsonDocument::fromVariant(list).toJson());
  file.close();
  server.setDataDir(dir.path());

  SandboxClient client(server);
  ASSERT_TRUE(client.signIn("13800138000", "sandbox123"));
  const struct {
    const char* points;
    const char* price;
    qint64 credited;
  } cases[] = {
      {"10000", "100.00", 11000},  // the option "充10,000个 送1,000个"
      {"20000", "6.00", 20000},    // 20,000 / 3,000: 6 whole yuan
      {"70000", "23.00", 70000},
  };
  SandboxLedger& ledger = SandboxLedger::of(server);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    const QVariantMap card =
        client.encoded(kCoinOrder, {{"appid", "1"}, {"points", c.points}, {"accountId", "10001"}},
                       {{"isreduce", "0"}});
    ASSERT_EQ(card.value("status"), "0") << card.value("msg").toString().toStdString();
    EXPECT_EQ(card.value("data").toMap().value("price"), c.price);
    const QVariantMap page = client.plain("/wlp/alipay/createOrder.do", {{"userId", "10001"},
                                                                         {"isreduce", "0"},
                                                                         {"price", c.price},
                                                                         {"buycount", "1"},
                                                                         {"orderType", "3"}});
    ASSERT_EQ(page.value("status"), "0") << page.value("msg").toString().toStdString();
    for (const QString& id : {card.value("data").toMap().value("tradepayid").toString(),
                              page.value("data").toMap().value("orderId").toString()}) {
      const SandboxLedger::Entry* entry = ledger.find(id);
      ASSERT_TRUE(entry) << id.toStdString();
      EXPECT_EQ(entry->coins, c.credited) << id.toStdString();
      EXPECT_EQ(entry->amountCents, SandboxMoney::centsOrZero(c.price)) << id.toStdString();
    }
  }
}

// A recharge option is the coins it names, matched by their number: "010000"
// is the option of 10,000 (its 1,000 on top included, as the app prices it);
// a text that is not a plain number names no option, nor a free amount.
TEST_F(SandboxWalletTest, ARechargeOptionIsMatchedByItsNumber) {
  SandboxClient client(server);
  ASSERT_TRUE(client.signIn("13800138000", "sandbox123"));
  SandboxLedger& ledger = SandboxLedger::of(server);
  const struct {
    const char* points;
    qint64 credited;  // 0: refused
  } cases[] = {
      {"10000", 11000}, {"010000", 11000}, {"+10000", 0}, {" 10000", 0},
      {"1e4", 0},       {"10000.0", 0},    {"", 0},       {"15000", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    const QVariantMap card =
        client.encoded(kCoinOrder, {{"appid", "1"}, {"points", c.points}, {"accountId", "10001"}},
                       {{"isreduce", "0"}});
    if (!c.credited) {
      EXPECT_EQ(card.value("msg"), "充值选项不存在");
      continue;
    }
    ASSERT_EQ(card.value("status"), "0") << card.value("msg").toString().toStdString();
    EXPECT_EQ(card.value("data").toMap().value("price"), "100.00");
    const SandboxLedger::Entry* entry =
        ledger.find(card.value("data").toMap().value("tradepayid").toString());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->coins, c.credited);
  }
}

// The coins a coin award shows: "%d 个 x%@", the digits of its text making the
// count and its multiplier ("2倍"; none shows "1倍").
qint64 coinsShown(const QVariantMap& award) {
  const QString count = award.value("tuntablename").toString().remove(QRegularExpression("\\D"));
  const QString times = award.value("tuntablenameMom").toString();
  static const QRegularExpression multiplier(QStringLiteral("^(\\d+)倍$"));
  EXPECT_TRUE(times.isEmpty() || multiplier.match(times).hasMatch()) << times.toStdString();
  return count.toLongLong() *
         (times.isEmpty() ? 1 : multiplier.match(times).captured(1).toLongLong());
}

// A coin win credits what its result shows, multiplier included: the balance
// the app fetches again and the newest row of "我的摇币" move by exactly that.
TEST_F(SandboxWalletTest, AShakeCreditsTheCoinsItsResultShows) {
  SandboxClient client(server);
  ASSERT_TRUE(client.signIn("13800138000", "sandbox123"));
  // Every coin award of the sample shows a multiplier that reads.
  for (const QVariant& ad : server.sampleData("home/ads.json").toList()) {
    for (const QVariant& award : ad.toMap().value("awards").toList()) {
      if (QStringList{"1", "5"}.contains(award.toMap().value("advtype").toString())) {
        EXPECT_GT(coinsShown(award.toMap()), 0);
      }
    }
  }

  server.state().insert("home/shakesAdded/10001/1001", 1000);
  QSet<QString> multipliers;  // the coin wins seen, by multiplier
  for (int i = 0; i < 200 && multipliers.size() < 2; ++i) {
    const qint64 before = userField(client, "allpoints").toLongLong();
    const QVariantMap reply = client.encoded(
        kShake, {{"accountId", "10001"}, {"appid", "1"}, {"advid", "1001"}}, {{"kpass", ""}});
    ASSERT_EQ(reply.value("status"), "0") << reply.value("msg").toString().toStdString();
    const int won = ApiReply::decryptValue(reply.value("winprize"), kShake.keys().desKey).toInt();
    const QVariantMap award = reply.value("data").toList().value(won - 1).toMap();
    const qint64 after = userField(client, "allpoints").toLongLong();
    if (!QStringList{"1", "5"}.contains(award.value("advtype").toString())) {
      EXPECT_EQ(after, before);
      continue;
    }
    SCOPED_TRACE(award.value("tuntablename").toString().toStdString() + " x" +
                 award.value("tuntablenameMom").toString().toStdString());
    multipliers.insert(award.value("tuntablenameMom").toString());
    const qint64 shown = coinsShown(award);
    EXPECT_EQ(reply.value("tips"), "摇币已存入您的账户");
    EXPECT_EQ(after - before, shown);
    const QList<Row> rows = history(client, kCoinDetail);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().item.value("points"), QStringLiteral("+%1").arg(shown));
    EXPECT_EQ(rows.first().item.value("fromname"), "摇一摇中奖");
  }
  // 味道小馆's wheel: "10摇币" once and "50摇币" twice.
  EXPECT_EQ(multipliers, QSet<QString>({"1倍", "2倍"}));
  expectAgrees(client);
}

// The record's "prizecount" is the prizes held (paid, not yet exchanged): it
// rises with a purchase and a paid order, falls with a gift.
TEST_F(SandboxWalletTest, ThePrizeCountFollowsThePrizesHeld) {
  SandboxClient client(server);
  ASSERT_TRUE(client.signIn("13800138000", "sandbox123"));
  EXPECT_EQ(prizeCount(client), "10");
  const QVariantMap bought =
      client.encoded(kShopOrder, {{"appid", "1"}, {"accountId", "10001"}, {"prizeid", "9002"}},
                     {{"buycount", "1"}, {"isreduce", "1"}, {"buytype", "1"}});
  ASSERT_EQ(bought.value("status"), "0") << bought.value("msg").toString().toStdString();
  EXPECT_EQ(prizeCount(client), "11");
  // The unpaid order, paid from a topped-up bonus.
  ASSERT_TRUE(SandboxWallet::changeBonus(server, "10001", 5000, "13", "奖金充值"));
  const QVariantMap paid = client.encoded(
      kCreatePrizeOrder, {{"accountId", "10001"}, {"appid", "1"}, {"payid", "PAY7001"}},
      {{"isreduce", "1"}});
  ASSERT_EQ(paid.value("data").toMap().value("tradepayid"), "0");
  EXPECT_EQ(prizeCount(client), "12");
  const QVariantMap given = client.plain("/wlp/alipay/give.do", {{"accountId", "10001"},
                                                                 {"appid", "1"},
                                                                 {"exchangeId", "EX10001"},
                                                                 {"phone", "13900139000"}});
  ASSERT_EQ(given.value("status"), "0") << given.value("msg").toString().toStdString();
  EXPECT_EQ(prizeCount(client), "11");
}

}  // namespace
