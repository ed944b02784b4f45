// Paying one order by every road the server offers, as a hostile or careless
// client may: the card gateway, the payment page, the balance, in any order
// and more than once. Each case counts what the payer was charged (card
// payments the gateway took, page answers that took money, the bonus spent)
// and checks it against what the ledger credited: taken once or refused,
// credited once. Then money that would buy nothing: a prize changed or gone
// while it is being paid, stock sold twice, room seats that cannot be used;
// each is refused, or what was taken comes back.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PaymentTestKeys.h"
#include "SandboxClient.h"
#include "TestEnv.h"
#include "core/net/ServerSettings.h"
#include "server/SandboxLedger.h"
#include "server/SandboxMoney.h"
#include "server/SandboxPurchases.h"
#include "server/SandboxRooms.h"
#include "server/SandboxUnpaidOrders.h"

namespace {

using Status = SandboxLedger::Status;

const ApiEndpoint kCreatePrizeOrder{"prizes", "wlp/mouserprize_618", "createPrizeOrder.do"};
const ApiEndpoint kMoneyBuyPrize{"prizes", "wlp/mouserprize_618", "moneyBuyPrize.do"};
const ApiEndpoint kDeletePrize{"prizes", "wlp/mouserprize_618", "deletePrize.do"};
const ApiEndpoint kSellPrize{"prizes", "wlp/mouserprize_618", "sellPrize.do"};
const ApiEndpoint kClaimOnline{"prizes", "wlp/mouserprize_618", "exchangeForOnline.do"};
const ApiEndpoint kShopOrder{"deal", "wlp/modeal_618", "createShopPrizeOrder.do"};
const ApiEndpoint kPrizeDetail{"deal", "wlp/modeal_618", "queryLocalPrizeDetail.do"};
const ApiEndpoint kExchangeList{"exchange", "wlp/modeal_618", "queryExPrize_new.do"};
const ApiEndpoint kAdPrizeDetail{"home", "wlp/moprize_618", "queryAdvPrizeDetail2.do"};
const ApiEndpoint kJoinRoom{"rooms", "wlp/moshake_618", "shakeAndGoRoom.do"};
const ApiEndpoint kNotPaidDetail{"prizes", "wlp/mouserprize_618", "prizeNotPayDetail.do"};

// The sample's unpaid prize of account 10001 and its price.
const QString kPayid = QStringLiteral("PAY7001");
const QString kUnpaidPrize = QStringLiteral("EX10011");
constexpr qint64 kPrice = 5900;
// The bound card of account 10001, its pay password and the SMS code.
const QString kCard = QStringLiteral("6222020000001234");
const QString kCardMobile = QStringLiteral("13800138000");
const QString kSandboxCode = QStringLiteral("123456");
// The sample card whose payments the bank leaves pending, and its holder's details.
const QVariantMap kPendingCard{{"bankAccountNo", "6217004444444444"},
                               {"realName", "赵六"},
                               {"certNo", "110101199001015678"},
                               {"mobileNo", "13800138004"},
                               {"cardType", "DEBIT_CARD"},
                               {"bankCode", "CCB"}};
// How long the bank leaves such a payment pending before its deduction fails.
constexpr qint64 kPendingMs = 2 * 60 * 1000;

// What one reply said: the status ("0" success), the message, the data.
struct Reply {
  QString status;
  QString msg;
  QVariantMap data;
  bool ok() const { return status == QLatin1String("0"); }
};

// The cases below drive it from outside, so its steps are public.
class MoneyRoads : public AppFilesTest {
 public:
  void SetUp() override {
    AppFilesTest::SetUp();
    ServerSettings::shared().load(ServerSettings::sampleFile());
    PaymentTestKeys::installSandboxPair(keys.path());
    QFile key(keys.path() + "/private.pem");
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    privateKey = key.readAll();
    fresh();
  }
  // A new server with the sample data, account 10001 signed in, nothing counted.
  void fresh() {
    client.reset();
    server = std::make_unique<SandboxServer>();
    server->http().setClock([this] { return clockMs; });
    ASSERT_TRUE(server->start(0));
    ServerSettings::shared().setBaseURL(server->baseURL());
    client = std::make_unique<SandboxClient>(*server);
    ASSERT_TRUE(client->signIn("13800138000", "sandbox123"));
    user = SandboxUsers::of(*server).byAccountId("10001");
    charged = 0;
    bonusMark = bonus();
    lastMemo.clear();
    refusals.clear();
  }

  qint64 bonus() const { return SandboxMoney::centsOrZero(user->value("totalbonus")); }
  void moveClock(qint64 ms) {
    clockMs += ms;
    server->runDueTasks();
  }

  static Reply replyOf(const QVariantMap& json) {
    return {json.value("status").toString(), json.value("msg").toString(),
            json.value("data").toMap()};
  }
  Reply encoded(const ApiEndpoint& endpoint, const QVariantMap& encrypted,
                const QVariantMap& plain) {
    return replyOf(client->encoded(endpoint, encrypted, plain));
  }
  Reply plain(const QString& path, const QVariantMap& form) {
    return replyOf(client->plain(path, form));
  }

  // The roads that start a payment of the unpaid order.
  Reply cardOrder(const QString& isreduce = "0") {
    return encoded(kCreatePrizeOrder, {{"accountId", "10001"}, {"appid", "1"}, {"payid", kPayid}},
                   {{"isreduce", isreduce}});
  }
  Reply pageOrder(const QString& isreduce = "0") {
    return plain("/wlp/alipay/createOrder.do", {{"userId", "10001"},
                                                {"isreduce", isreduce},
                                                {"price", "0"},
                                                {"buycount", "1"},
                                                {"subject", "蓝牙耳机"},
                                                {"orderType", "2"},
                                                {"productId", "P202"},
                                                {"payid", kPayid}});
  }
  Reply moneyBuy(const QString& exchangeid, const QString& isreduce) {
    return encoded(kMoneyBuyPrize,
                   {{"accountId", "10001"}, {"appid", "1"}, {"exchangeid", exchangeid}},
                   {{"isreduce", isreduce}, {"msisdn", ""}, {"linkman", ""}, {"address", ""}});
  }
  Reply release(const QString& orderId) {
    return plain("/wlp/alipay/releasePrice.do",
                 {{"userId", "10001"}, {"orderId", orderId}, {"payid", kPayid}});
  }

  // The card gateway, as the card plugin speaks to it.
  QVariantMap gateway(QVariantMap form) {
    const ServerSettings& settings = ServerSettings::shared();
    form.insert("partnerId", settings.plainValue("payplugin", "partner_id"));
    form.insert("orderNo", QStringLiteral("N%1").arg(++gatewayOrders));
    form.insert("signType", "MD5");
    QStringList pairs;
    for (auto it = form.constBegin(); it != form.constEnd(); ++it)
      pairs << it.key() + '=' + it->toString();
    const QByteArray digest = QCryptographicHash::hash(
        (pairs.join('&') + settings.plainValue("payplugin", "sign_key")).toUtf8(),
        QCryptographicHash::Md5);
    form.insert("sign", QString::fromLatin1(digest.toHex()));
    return SandboxClient::json(client->post("/gateway", SandboxClient::formOf(form), false));
  }
  // Pays the trade with the bound card; the gateway's answer to the payment.
  // A payment it takes is charged to the payer.
  QString payByCard(const QString& trade, bool count = true) {
    gateway({{"service", "getVerifyCode"}, {"tradeNo", trade}, {"mobileNo", kCardMobile}});
    const QVariantMap paid = gateway({{"service", "mobileBindPay"},
                                      {"tradeNo", trade},
                                      {"payPassword", kSandboxCode},
                                      {"bankAccountNo", kCard},
                                      {"verifyCode", kSandboxCode}});
    const QString code = paid.value("resultCode").toString();
    const SandboxLedger::Entry* entry = SandboxLedger::of(*server).find(trade);
    if (code == QLatin1String("EXECUTE_SUCCESS") && count)
      charged += entry ? entry->amountCents : kPrice;
    return code;
  }
  // Pays the trade with the pending sample card as a new card; the gateway's
  // answer. The bank takes nothing yet, so nothing is charged.
  QString payByPendingCard(const QString& trade) {
    gateway({{"service", "getVerifyCode"}, {"tradeNo", trade}, {"mobileNo", "13800138004"}});
    QVariantMap form = kPendingCard;
    form.insert("service", "mobilePay");
    form.insert("tradeNo", trade);
    form.insert("deviceId", "sandbox-test");
    form.insert("isBind", "0");
    form.insert("verifyCode", kSandboxCode);
    return gateway(form).value("resultCode").toString();
  }
  // The status queries the plugin makes after a payment, until it ends.
  QString followCard(const QString& trade) {
    QString status;
    for (int i = 0; i < 3; ++i)
      status = gateway({{"service", "queryTradeInfo"}, {"tradeNo", trade}})
                   .value("tradeStatus")
                   .toString();
    return status;
  }

  // The payment page: a signed order opens a session; an answer to it.
  QString openPage(const QString& orderId, const QString& fee) {
    const QString content = QStringLiteral(
                                "partner=\"2088\"&seller_id=\"pay@example.com\"&out_trade_no=\"%1\""
                                "&subject=\"蓝牙耳机\"&body=\"\"&total_fee=\"%2\"")
                                .arg(orderId, fee);
    const QString order =
        content + "&sign=\"" + PaymentTestKeys::sign(content, privateKey) + "\"&sign_type=\"RSA\"";
    const QString page = QString::fromUtf8(client->post(
        "/alipay/pay", SandboxClient::formOf({{"order", order}, {"scheme", "fernlighttest"}}),
        false));
    static const QRegularExpression session(QStringLiteral("name='session' value='(S\\d+)'"));
    return session.match(page).captured(1);
  }
  // The result code the page hands back to the app (and its memo). An answer
  // that took money is charged to the payer.
  int answerPage(const QString& session, int choice, qint64 fee = kPrice, bool count = true) {
    const QString page = QString::fromUtf8(
        client->post("/alipay/pay/confirm",
                     SandboxClient::formOf({{"session", session}, {"choice", choice}}), false));
    static const QRegularExpression result(QStringLiteral("resultStatus=(\\d+)&amp;memo=([^&]*)"));
    const auto match = result.match(page);
    lastMemo = QUrl::fromPercentEncoding(match.captured(2).toLatin1());
    const int status = match.hasMatch() ? match.captured(1).toInt() : -1;
    if ((status == 9000 || status == 8000) && count) charged += fee;
    return status;
  }
  // A top-up of the bonus through the page (not part of the order's money).
  void topUp(const QString& yuan) {
    const Reply order = plain("/wlp/alipay/createOrder.do", {{"userId", "10001"},
                                                             {"isreduce", "0"},
                                                             {"price", yuan},
                                                             {"buycount", "1"},
                                                             {"orderType", "0"}});
    ASSERT_TRUE(order.ok()) << order.msg.toStdString();
    const QString session = openPage(order.data.value("orderId").toString(), yuan + ".00");
    ASSERT_EQ(answerPage(session, 9000, 0, false), 9000);
    bonusMark = bonus();
  }

  // The ledger's settled entries for the prize (a top-up is not one), what
  // they credited, and whether the prize is still unpaid.
  QList<SandboxLedger::Entry> prizeEntries() const {
    QList<SandboxLedger::Entry> out;
    for (const SandboxLedger::Entry& e : SandboxLedger::of(*server).entries())
      if (e.kind != SandboxLedger::Kind::BonusTopUp) out.append(e);
    return out;
  }
  bool stillUnpaid() {
    for (const QVariant& p : server->state().value("prizes").toMap().value("10001").toList())
      if (p.toMap().value("payid").toString() == kPayid) return true;
    return false;
  }

  // What the ledger says became of the payments for the prize: credited by
  // settled entries, given back by refunded ones.
  struct Book {
    qint64 credited = 0;
    qint64 refunded = 0;
    int settled = 0;
  };
  Book book() const {
    Book b;
    for (const SandboxLedger::Entry& e : prizeEntries()) {
      if (e.status == Status::Settled) {
        ++b.settled;
        b.credited += e.amountCents + e.heldCents;
      }
      b.refunded += e.refundedCents;
    }
    return b;
  }
  qint64 taken() const { return charged + (bonusMark - bonus()); }

  // A plain money order of the payment app for `form`, its reply.
  Reply moneyOrder(QVariantMap form, SandboxClient* as = nullptr) {
    form.insert("isreduce", form.value("isreduce", "0"));
    form.insert("price", "0");
    form.insert("buycount", form.value("buycount", "1"));
    return replyOf((as ? as : client.get())->plain("/wlp/alipay/createOrder.do", form));
  }
  // Pays a money order on the page (its whole amount), or answers `choice`.
  int payOnPage(const QString& orderId, int choice = 9000) {
    const SandboxLedger::Entry* entry = SandboxLedger::of(*server).find(orderId);
    const qint64 fee = entry ? entry->amountCents : 0;
    return answerPage(openPage(orderId, SandboxMoney::yuan(fee)), choice, fee);
  }

  // An action on the unpaid prize by the pool's routes.
  Reply onPrize(const ApiEndpoint& endpoint, const QVariantMap& plain = {}) {
    return encoded(endpoint, {{"accountId", "10001"}, {"appid", "1"}, {"exchangeid", kUnpaidPrize}},
                   plain);
  }
  Reply give() {
    return plain("/wlp/alipay/give.do", {{"accountId", "10001"},
                                         {"appid", "1"},
                                         {"exchangeId", kUnpaidPrize},
                                         {"phone", "13900139000"}});
  }
  // The unpaid prize leaves the pool the way its deadline releases it.
  void releaseUnpaid() {
    QVariantList prizes = SandboxPurchases::prizesOf(*server, "10001");
    prizes.removeIf([](const QVariant& p) { return p.toMap().value("payid") == kPayid; });
    SandboxPurchases::store(*server, "10001", prizes);
  }
  // To one second before the unpaid order's deadline.
  void toSecondBeforeDeadline() {
    SandboxUnpaidOrders::track(*server, "10001");
    const qint64 left = SandboxUnpaidOrders::secondsLeft(*server, kPayid);
    ASSERT_GT(left, 1);
    moveClock((left - 1) * 1000);
    ASSERT_EQ(SandboxUnpaidOrders::secondsLeft(*server, kPayid), 1);
  }
  // The prize is in the pool, paid.
  bool heldPaid() {
    for (const QVariant& p : SandboxPurchases::prizesOf(*server, "10001"))
      if (p.toMap().value("exchangeid") == kUnpaidPrize)
        return p.toMap().value("payid").toString().isEmpty();
    return false;
  }
  // The units of `prizeid` in the pool of account 10001.
  int unitsOf(const QString& prizeid) {
    int n = 0;
    for (const QVariant& p : SandboxPurchases::prizesOf(*server, "10001"))
      n += p.toMap().value("prizeid") == prizeid;
    return n;
  }

  QTemporaryDir keys;
  QByteArray privateKey;
  qint64 clockMs = 0;
  std::unique_ptr<SandboxServer> server;
  std::unique_ptr<SandboxClient> client;
  QVariantMap* user = nullptr;
  int gatewayOrders = 0;
  // The money the payer gave for the order: card payments taken, page
  // answers that took it; the bonus spent is bonusMark - bonus().
  qint64 charged = 0;
  qint64 bonusMark = 0;
  QString lastMemo;
  QStringList refusals;
};

struct Case {
  const char* name;
  std::function<void(MoneyRoads&)> steps;
  qint64 taken;  // what the payer gave in all: kPrice once, or 0 when every road refused
  bool paid;     // the prize is paid
};

TEST_F(MoneyRoads, EveryRoadTakesTheOrdersMoneyOnceOrRefuses) {
  const Case cases[] = {
      {"two card trades of one order, both paid",
       [](MoneyRoads& t) {
         const Reply a = t.cardOrder();
         const Reply b = t.cardOrder();
         ASSERT_TRUE(a.ok() && b.ok());
         const QString first = a.data.value("tradepayid").toString();
         const QString second = b.data.value("tradepayid").toString();
         t.payByCard(second);
         t.followCard(second);
         t.payByCard(first);
         t.followCard(first);
       },
       kPrice, true},
      {"a card trade, then the page for the same order, both paid",
       [](MoneyRoads& t) {
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         const Reply page = t.pageOrder();
         ASSERT_TRUE(page.ok()) << page.msg.toStdString();
         t.answerPage(t.openPage(page.data.value("orderId").toString(), "59.00"), 9000);
         t.payByCard(trade);
         t.followCard(trade);
       },
       kPrice, true},
      {"a card payment under way, then the page",
       [](MoneyRoads& t) {
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         ASSERT_EQ(t.payByCard(trade), "EXECUTE_SUCCESS");
         const Reply page = t.pageOrder();
         if (page.ok())
           t.answerPage(t.openPage(page.data.value("orderId").toString(), "59.00"), 9000);
         else
           t.refusals << page.msg;
         t.followCard(trade);
       },
       kPrice, true},
      {"after a top-up: a card trade, the bonus pays the order, then the card trade",
       [](MoneyRoads& t) {
         t.topUp("12");
         ASSERT_EQ(t.bonus(), 6850);
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         const Reply balance = t.cardOrder("1");
         ASSERT_TRUE(balance.ok()) << balance.msg.toStdString();
         EXPECT_EQ(balance.data.value("tradepayid"), "0");
         t.payByCard(trade);
         t.followCard(trade);
       },
       kPrice, true},
      {"a card trade paid by card, then the page naming the trade",
       [](MoneyRoads& t) {
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         ASSERT_EQ(t.payByCard(trade), "EXECUTE_SUCCESS");
         const QString session = t.openPage(trade, "59.00");
         if (!session.isEmpty()) t.answerPage(session, 9000);
         t.followCard(trade);
       },
       kPrice, true},
      {"the page after the card trade was paid",
       [](MoneyRoads& t) {
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         t.payByCard(trade);
         t.followCard(trade);
         const Reply page = t.pageOrder();
         EXPECT_FALSE(page.ok());
         EXPECT_FALSE(t.cardOrder().ok());
       },
       kPrice, true},
      {"a held prize bought with money twice from the bonus",
       [](MoneyRoads& t) {
         t.moneyBuy("EX10004", "1");
         t.moneyBuy("EX10004", "1");
       },
       0, false},
      {"the unpaid prize bought with money from the bonus, twice",
       [](MoneyRoads& t) {
         t.topUp("12");
         const Reply first = t.moneyBuy("EX10011", "1");
         const Reply second = t.moneyBuy("EX10011", "1");
         EXPECT_TRUE(first.ok()) << first.msg.toStdString();
         EXPECT_FALSE(second.ok());
       },
       kPrice, true},
      {"a page session answered 4000, another of the same order 9000",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder().data.value("orderId").toString();
         const QString a = t.openPage(order, "59.00");
         const QString b = t.openPage(order, "59.00");
         EXPECT_EQ(t.answerPage(a, 4000), 4000);
         EXPECT_NE(t.answerPage(b, 9000), 9000);
         EXPECT_FALSE(t.lastMemo.isEmpty());
       },
       0, false},
      {"a page session answered 9000 after its order was released",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder().data.value("orderId").toString();
         const QString session = t.openPage(order, "59.00");
         EXPECT_TRUE(t.release(order).ok());
         EXPECT_NE(t.answerPage(session, 9000), 9000);
       },
       0, false},
      {"a page session's answer sent again (its first reply lost on the way)",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder().data.value("orderId").toString();
         const QString session = t.openPage(order, "59.00");
         EXPECT_EQ(t.answerPage(session, 9000), 9000);
         // The same reply again, whatever the repeat says; nothing is paid twice.
         EXPECT_EQ(t.answerPage(session, 9000, kPrice, false), 9000);
         EXPECT_EQ(t.answerPage(session, 6001, kPrice, false), 9000);
       },
       kPrice, true},
      {"twenty page sessions of one order racing to pay",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder().data.value("orderId").toString();
         QStringList sessions;
         for (int i = 0; i < 20; ++i)
           sessions << t.openPage(order, "59.00");
         int paid = 0;
         for (const QString& s : sessions)
           paid += t.answerPage(s, 9000) == 9000;
         EXPECT_EQ(paid, 1);
       },
       kPrice, true},
      {"a page session processing, another of the same order paid",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder().data.value("orderId").toString();
         const QString a = t.openPage(order, "59.00");
         const QString b = t.openPage(order, "59.00");
         EXPECT_EQ(t.answerPage(a, 8000), 8000);
         t.answerPage(b, 9000);
         t.moveClock(3000);
       },
       kPrice, true},
      {"part paid from the bonus on the page, cancelled, never released",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder("1").data.value("orderId").toString();
         EXPECT_EQ(t.bonus(), 0);
         EXPECT_EQ(t.answerPage(t.openPage(order, "2.50"), 6001), 6001);
       },
       0, false},
      {"part paid from the bonus on the page, cancelled and released",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder("1").data.value("orderId").toString();
         EXPECT_EQ(t.answerPage(t.openPage(order, "2.50"), 6001), 6001);
         t.release(order);
         t.release(order);
       },
       0, false},
      {"part paid from the bonus on the page, then a card trade paid",
       [](MoneyRoads& t) {
         t.pageOrder("1");
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         t.payByCard(trade);
         t.followCard(trade);
       },
       kPrice, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    c.steps(*this);
    moveClock(0);
    // Taken: the card and page payments and the bonus spent for the order.
    const qint64 taken = charged + (bonusMark - bonus());
    EXPECT_EQ(taken, c.taken);
    // Credited: the ledger settled at most one entry, for what was taken.
    qint64 credited = 0;
    int settled = 0;
    for (const SandboxLedger::Entry& e : prizeEntries()) {
      if (e.status != Status::Settled) continue;
      ++settled;
      credited += e.amountCents + e.heldCents;
    }
    EXPECT_LE(settled, 1);
    EXPECT_EQ(credited, c.taken);
    EXPECT_EQ(!stillUnpaid(), c.paid);
    for (const QString& refusal : refusals)
      EXPECT_FALSE(refusal.isEmpty()) << "a refusal without a message";
  }
}

// A prize being paid cannot be deleted, sold, given or claimed; a payment
// opened and left does not hold it, and no longer pays once it has changed;
// a payment that finds its prize gone (released past its deadline) takes
// nothing, or gives back what it took; one under way when the deadline
// passes is not cut off. Whatever happens, what the payer gave is what the
// ledger credited plus what it refunded.
TEST_F(MoneyRoads, APrizeBeingPaidStaysAndAPaymentForAPrizeGoneTakesNothing) {
  const auto refusesChanges = [](MoneyRoads& t) {
    const Reply refused[] = {t.onPrize(kDeletePrize), t.onPrize(kSellPrize, {{"points", "300"}}),
                             t.give(), t.onPrize(kClaimOnline)};
    for (const Reply& r : refused) {
      EXPECT_FALSE(r.ok());
      EXPECT_EQ(r.msg, SandboxLedger::kPaymentUnderWayText);
    }
  };
  const struct {
    const char* name;
    std::function<void(MoneyRoads&)> steps;
    qint64 credited;
    qint64 refunded;
    bool heldPaid;  // the prize is in the pool, paid
  } cases[] = {
      {"a card trade open: the card pays",
       [](MoneyRoads& t) {
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         t.payByCard(trade);
         t.followCard(trade);
       },
       kPrice, 0, true},
      {"a card trade left open: the prize can be deleted, then the card takes nothing",
       [](MoneyRoads& t) {
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         EXPECT_TRUE(t.onPrize(kDeletePrize).ok());
         EXPECT_NE(t.payByCard(trade), "EXECUTE_SUCCESS");
         EXPECT_EQ(SandboxLedger::of(*t.server).find(trade)->status, Status::Cancelled);
       },
       0, 0, false},
      {"a card payment under way: the prize stays until it is finished",
       [&](MoneyRoads& t) {
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         ASSERT_EQ(t.payByCard(trade), "EXECUTE_SUCCESS");
         refusesChanges(t);
         t.followCard(trade);
       },
       kPrice, 0, true},
      {"a page order open: the page pays",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder().data.value("orderId").toString();
         EXPECT_EQ(t.payOnPage(order), 9000);
       },
       kPrice, 0, true},
      {"part paid from the bonus, left open: the prize can be deleted, the bonus comes back",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder("1").data.value("orderId").toString();
         EXPECT_LT(t.bonus(), t.bonusMark);  // held by the order
         EXPECT_TRUE(t.onPrize(kDeletePrize).ok());
         EXPECT_EQ(t.bonus(), t.bonusMark);
         EXPECT_NE(t.payOnPage(order), 9000);
       },
       0, 0, false},
      {"a page order cancelled: the prize can be deleted again",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder().data.value("orderId").toString();
         EXPECT_EQ(t.payOnPage(order, 6001), 6001);
         EXPECT_TRUE(t.onPrize(kDeletePrize).ok());
       },
       0, 0, false},
      {"the prize gone with its card trade open: the card is not charged",
       [](MoneyRoads& t) {
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         t.releaseUnpaid();
         EXPECT_EQ(t.payByCard(trade), "TRADE_CLOSED");
         EXPECT_EQ(SandboxLedger::of(*t.server).find(trade)->status, Status::Failed);
       },
       0, 0, false},
      {"the prize gone while the card payment is under way: the money goes back",
       [](MoneyRoads& t) {
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         ASSERT_EQ(t.payByCard(trade), "EXECUTE_SUCCESS");
         t.releaseUnpaid();
         EXPECT_EQ(t.followCard(trade), "DEPOSIT_BACK_SUCCESS");
         EXPECT_EQ(SandboxLedger::of(*t.server).find(trade)->status, Status::Refunded);
       },
       0, kPrice, false},
      {"the prize gone before the page's 9000: the page takes nothing",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder().data.value("orderId").toString();
         const QString session = t.openPage(order, "59.00");
         t.releaseUnpaid();
         EXPECT_EQ(t.answerPage(session, 9000), 4000);
         EXPECT_FALSE(t.lastMemo.isEmpty());
       },
       0, 0, false},
      {"the prize gone while the page's payment is processing: the money goes back",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder().data.value("orderId").toString();
         EXPECT_EQ(t.answerPage(t.openPage(order, "59.00"), 8000), 8000);
         t.releaseUnpaid();
         t.moveClock(3000);
         EXPECT_EQ(SandboxLedger::of(*t.server).find(order)->status, Status::Refunded);
       },
       0, kPrice, false},
      {"the deadline passing while the card payment is under way: the payment settles",
       [](MoneyRoads& t) {
         t.toSecondBeforeDeadline();
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         ASSERT_EQ(t.payByCard(trade), "EXECUTE_SUCCESS");
         t.moveClock(2000);
         EXPECT_EQ(t.followCard(trade), "TRADE_FINISHED");
         EXPECT_EQ(SandboxLedger::of(*t.server).find(trade)->status, Status::Settled);
       },
       kPrice, 0, true},
      {"the deadline passing while the page's payment is processing: the payment settles",
       [](MoneyRoads& t) {
         t.toSecondBeforeDeadline();
         const QString order = t.pageOrder().data.value("orderId").toString();
         EXPECT_EQ(t.answerPage(t.openPage(order, "59.00"), 8000), 8000);
         t.moveClock(3000);
         EXPECT_EQ(SandboxLedger::of(*t.server).find(order)->status, Status::Settled);
       },
       kPrice, 0, true},
      {"part paid from the bonus, the prize gone: the page refuses, the bonus comes back",
       [](MoneyRoads& t) {
         const QString order = t.pageOrder("1").data.value("orderId").toString();
         t.releaseUnpaid();
         EXPECT_NE(t.payOnPage(order), 9000);  // the page refuses to open
         EXPECT_EQ(SandboxLedger::of(*t.server).find(order)->status, Status::Failed);
       },
       0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    c.steps(*this);
    moveClock(0);
    const Book b = book();
    EXPECT_EQ(b.credited, c.credited);
    EXPECT_EQ(b.refunded, c.refunded);
    EXPECT_EQ(taken(), b.credited + b.refunded);
    EXPECT_EQ(heldPaid(), c.heldPaid);
  }
}

// An unpaid order that cannot be paid says why, on each road the app asks
// by (the order's detail that "马上支付" opens, the card's order, the payment
// page's order): released at its deadline, the time to pay is over; not found
// or paid, "订单不存在或已支付". Released for one account is nothing to another.
TEST_F(MoneyRoads, AnOrderThatCannotBePaidSaysWhy) {
  const QString kExpired = SandboxUnpaidOrders::kExpiredText;
  const QString kGone = SandboxLedger::kPaidText;
  const auto ask = [](SandboxClient& as, const QString& payid) {
    const QString account = as.accountId();
    return QList<Reply>{
        replyOf(
            as.encoded(kNotPaidDetail, {{"accountId", account}, {"appid", "1"}, {"payid", payid}})),
        replyOf(as.encoded(kCreatePrizeOrder,
                           {{"accountId", account}, {"appid", "1"}, {"payid", payid}},
                           {{"isreduce", "0"}})),
        replyOf(as.plain("/wlp/alipay/createOrder.do", {{"userId", account},
                                                        {"isreduce", "0"},
                                                        {"price", "0"},
                                                        {"buycount", "1"},
                                                        {"subject", "蓝牙耳机"},
                                                        {"orderType", "2"},
                                                        {"productId", "P202"},
                                                        {"payid", payid}}))};
  };
  const auto passDeadline = [](MoneyRoads& t) {
    t.toSecondBeforeDeadline();
    t.moveClock(2000);
    ASSERT_FALSE(t.stillUnpaid());
  };
  const struct {
    const char* name;
    std::function<void(MoneyRoads&)> steps;
    bool askedByOther;  // account 10002 asks for the order
    QString payid;
    QString msg;
  } cases[] = {
      {"released at its deadline", passDeadline, false, kPayid, kExpired},
      {"paid by card",
       [](MoneyRoads& t) {
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         t.payByCard(trade);
         t.followCard(trade);
         ASSERT_FALSE(t.stillUnpaid());
       },
       false, kPayid, kGone},
      {"paid by card, then its deadline passed",
       [&](MoneyRoads& t) {
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         t.payByCard(trade);
         t.followCard(trade);
         t.moveClock(SandboxUnpaidOrders::secondsLeft(*t.server, kPayid) * 1000 + 1000);
         ASSERT_TRUE(t.heldPaid());
       },
       false, kPayid, kGone},
      {"unknown", [](MoneyRoads&) {}, false, "PAY0000", kGone},
      {"another account's, released at its deadline", passDeadline, true, kPayid, kGone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    c.steps(*this);
    SandboxClient other(*server);
    ASSERT_TRUE(other.signIn("13900139000", "sandbox456"));
    const qsizetype entries = SandboxLedger::of(*server).entries().size();
    for (const Reply& r : ask(c.askedByOther ? other : *client, c.payid)) {
      EXPECT_FALSE(r.ok());
      EXPECT_EQ(r.msg, c.msg);
    }
    EXPECT_EQ(SandboxLedger::of(*server).entries().size(), entries);  // no payment opened
  }
}

// A card payment the bank leaves pending (the sample card 6217004444444444)
// holds its order while it waits, and fails two minutes after it was taken
// on the server's clock: the trade reads "DEDUCT_FAIL" (the plugin's "支付失败")
// from then on, its entry ends failed having taken nothing, and what it held
// (the unpaid order, the stock) is free again, once: a new payment goes
// through, or the order's deadline, passed meanwhile, releases it.
TEST_F(MoneyRoads, APendingCardPaymentFailsAndFreesWhatItHeld) {
  const auto status = [](MoneyRoads& t, const QString& trade) {
    const QVariantMap reply = t.gateway({{"service", "queryTradeInfo"}, {"tradeNo", trade}});
    return reply.value("tradeStatus").toString();
  };
  const auto ledgerStatus = [](MoneyRoads& t, const QString& trade) {
    const SandboxLedger::Entry* entry = SandboxLedger::of(*t.server).find(trade);
    return entry ? SandboxLedger::statusName(entry->status) : QString();
  };
  const auto shopOrder = [](MoneyRoads& t) {
    return t.encoded(kShopOrder, {{"appid", "1"}, {"accountId", "10001"}, {"prizeid", "9001"}},
                     {{"buycount", "20"}, {"isreduce", "0"}, {"buytype", "1"}});
  };
  const struct {
    const char* name;
    std::function<void(MoneyRoads&)> steps;
    qint64 credited;
    bool heldPaid;
  } cases[] = {
      {"the unpaid order: held while pending, paid by a new payment after the failure",
       [&](MoneyRoads& t) {
         const QString first = t.cardOrder().data.value("tradepayid").toString();
         ASSERT_EQ(t.payByPendingCard(first), "EXECUTE_SUCCESS");
         EXPECT_EQ(status(t, first), "DEDUCT_APPLY");
         EXPECT_EQ(t.cardOrder().msg, SandboxLedger::kPaymentUnderWayText);
         t.moveClock(kPendingMs - 1000);
         EXPECT_EQ(ledgerStatus(t, first), "processing");
         EXPECT_EQ(t.pageOrder().msg, SandboxLedger::kPaymentUnderWayText);
         t.moveClock(1000);
         EXPECT_EQ(ledgerStatus(t, first), "failed");
         // Every query after that reads the failure; the first one reports it.
         EXPECT_EQ(t.gateway({{"service", "queryTradeInfo"}, {"tradeNo", first}})
                       .value("resultCode")
                       .toString(),
                   "EXECUTE_SUCCESS");
         EXPECT_EQ(status(t, first), "DEDUCT_FAIL");
         t.moveClock(kPendingMs);
         EXPECT_EQ(status(t, first), "DEDUCT_FAIL");
         EXPECT_NE(t.payByCard(first), "EXECUTE_SUCCESS");  // the failed trade takes nothing
         const Reply again = t.cardOrder();
         ASSERT_TRUE(again.ok()) << again.msg.toStdString();
         const QString second = again.data.value("tradepayid").toString();
         ASSERT_EQ(t.payByCard(second), "EXECUTE_SUCCESS");
         EXPECT_EQ(t.followCard(second), "TRADE_FINISHED");
       },
       kPrice, true},
      {"the unpaid order's deadline passing while pending: released once the payment fails",
       [&](MoneyRoads& t) {
         t.toSecondBeforeDeadline();
         const QString trade = t.cardOrder().data.value("tradepayid").toString();
         ASSERT_EQ(t.payByPendingCard(trade), "EXECUTE_SUCCESS");
         t.moveClock(2000);
         EXPECT_TRUE(t.stillUnpaid());  // not cut off while under way
         t.moveClock(kPendingMs);
         EXPECT_EQ(ledgerStatus(t, trade), "failed");
         t.moveClock(10000);
         EXPECT_FALSE(t.stillUnpaid());
         EXPECT_FALSE(t.cardOrder().ok());
         EXPECT_EQ(status(t, trade), "DEDUCT_FAIL");
       },
       0, false},
      {"a shop order of the whole money stock: its units come back once",
       [&](MoneyRoads& t) {
         const QString trade = shopOrder(t).data.value("tradepayid").toString();
         ASSERT_EQ(t.payByPendingCard(trade), "EXECUTE_SUCCESS");
         EXPECT_EQ(shopOrder(t).msg, "该奖品库存不足");
         t.moveClock(kPendingMs);
         EXPECT_EQ(ledgerStatus(t, trade), "failed");
         t.moveClock(kPendingMs);
         const Reply again = shopOrder(t);
         ASSERT_TRUE(again.ok()) << again.msg.toStdString();
         EXPECT_EQ(shopOrder(t).msg, "该奖品库存不足");
         const QString paid = again.data.value("tradepayid").toString();
         ASSERT_EQ(t.payByCard(paid), "EXECUTE_SUCCESS");
         EXPECT_EQ(t.followCard(paid), "TRADE_FINISHED");
         EXPECT_EQ(t.unitsOf("9001"), 20);
       },
       20 * 9900, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    c.steps(*this);
    moveClock(0);
    const Book b = book();
    EXPECT_EQ(b.credited, c.credited);
    EXPECT_EQ(b.refunded, 0);
    EXPECT_EQ(taken(), b.credited);
    EXPECT_EQ(bonus(), bonusMark);
    EXPECT_EQ(heldPaid(), c.heldPaid);
    for (const SandboxLedger::Entry& e : prizeEntries())
      EXPECT_EQ(e.settlements, e.status == Status::Settled ? 1 : 0) << e.id.toStdString();
  }
}

// Against a money stock of 20 (prize 9001), orders of 20 by card and on the
// page: an order holds its units while it waits and gives them back when it
// ends unpaid, so no more than 20 are ever paid for and granted.
TEST_F(MoneyRoads, OrdersNeverSellMoreThanTheStockHolds) {
  constexpr qint64 kUnits = 20;
  constexpr qint64 kAmount = kUnits * 9900;
  const auto cardOrder = [](MoneyRoads& t) {
    return t.encoded(kShopOrder, {{"appid", "1"}, {"accountId", "10001"}, {"prizeid", "9001"}},
                     {{"buycount", QString::number(kUnits)}, {"isreduce", "0"}, {"buytype", "1"}});
  };
  const auto pageOrder = [](MoneyRoads& t) {
    return t.moneyOrder({{"userId", "10001"},
                         {"buycount", QString::number(kUnits)},
                         {"subject", "蓝牙耳机"},
                         {"orderType", "2"},
                         {"productId", "9001"}});
  };
  const auto payCard = [](MoneyRoads& t, const Reply& order) {
    const QString trade = order.data.value("tradepayid").toString();
    t.payByCard(trade);
    t.followCard(trade);
  };
  const struct {
    const char* name;
    std::function<void(MoneyRoads&)> steps;
  } cases[] = {
      {"two card orders and a page order, each of 20, all paid",
       [&](MoneyRoads& t) {
         const Reply first = cardOrder(t);
         const Reply second = cardOrder(t);
         const Reply page = pageOrder(t);
         ASSERT_TRUE(first.ok()) << first.msg.toStdString();
         EXPECT_EQ(second.msg, "该奖品库存不足");
         EXPECT_EQ(page.msg, "该奖品库存不足");
         payCard(t, first);
         if (second.ok()) payCard(t, second);
         if (page.ok()) t.payOnPage(page.data.value("orderId").toString());
       }},
      {"a card order left unpaid until it ends, then the page's order",
       [&](MoneyRoads& t) {
         const Reply first = cardOrder(t);
         ASSERT_TRUE(first.ok());
         t.moveClock(SandboxLedger::kUnpaidLifetimeMs);
         const Reply page = pageOrder(t);
         ASSERT_TRUE(page.ok()) << page.msg.toStdString();
         EXPECT_EQ(t.payOnPage(page.data.value("orderId").toString()), 9000);
         EXPECT_EQ(t.payByCard(first.data.value("tradepayid").toString()), "TRADE_CLOSED");
       }},
      {"the page's order cancelled, then a card order",
       [&](MoneyRoads& t) {
         const Reply page = pageOrder(t);
         ASSERT_TRUE(page.ok());
         EXPECT_EQ(cardOrder(t).msg, "该奖品库存不足");
         EXPECT_EQ(t.payOnPage(page.data.value("orderId").toString(), 6001), 6001);
         const Reply card = cardOrder(t);
         ASSERT_TRUE(card.ok()) << card.msg.toStdString();
         payCard(t, card);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    c.steps(*this);
    moveClock(0);
    EXPECT_EQ(unitsOf("9001"), kUnits);
    const Book b = book();
    EXPECT_EQ(b.settled, 1);
    EXPECT_EQ(b.credited, kAmount);
    EXPECT_EQ(taken(), b.credited + b.refunded);
    // The money stock is gone; the coins sell from what is left of the units.
    const QVariantMap detail =
        client->encoded(kPrizeDetail, {{"appid", "1"}, {"accountId", "10001"}, {"prizeid", "9001"}})
            .value("data")
            .toMap();
    EXPECT_EQ(detail.value("rmbcount"), "0");
    EXPECT_EQ(detail.value("excount"), "30");
  }
}

// Coins and money sell from one stock: after a card sale and a coin purchase
// the exchange list and the prize's purchase screen read the same figure.
TEST_F(MoneyRoads, TheListAndThePurchaseScreenReadOneStock) {
  const auto figures = [this] {
    const QVariantList listed =
        client
            ->encoded(kExchangeList, {{"appid", "1"}, {"accountId", "10001"}, {"extype", ""}},
                      {{"pages", "0"}, {"prizename", "10元话费卡"}})
            .value("data")
            .toList();
    const QVariantMap detail =
        client->encoded(kAdPrizeDetail, {{"appid", "1"}, {"prizeid", "7003"}}, {}, false)
            .value("data")
            .toMap();
    return QStringList{listed.value(0).toMap().value("prizecount").toString(),
                       detail.value("excount").toString(), detail.value("rmbcount").toString()};
  };
  EXPECT_EQ(figures(), QStringList({"94", "94", "94"}));
  const QString trade =
      encoded(kShopOrder, {{"appid", "1"}, {"accountId", "10001"}, {"prizeid", "7003"}},
              {{"buycount", "1"}, {"isreduce", "0"}, {"buytype", "0"}})
          .data.value("tradepayid")
          .toString();
  ASSERT_FALSE(trade.isEmpty());
  payByCard(trade);
  followCard(trade);
  EXPECT_EQ(unitsOf("7003"), 1);
  EXPECT_EQ(figures(), QStringList({"93", "93", "93"}));
}

// A seat order of a paid room (PM502: 6 seats, 2 taken, one by 10001, who
// may join 3 times) is refused once the user has no join left or the room no
// free seat, counting the seats that orders hold; every seat paid is then
// used.
TEST_F(MoneyRoads, EverySeatPaidForCanBeTaken) {
  SandboxClient second(*server);
  ASSERT_TRUE(second.signIn("13900139000", "sandbox456"));
  const auto seat = [this](SandboxClient& as) {
    return moneyOrder(
        {{"userId", as.accountId()}, {"subject", "博奖"}, {"orderType", "1"}, {"awardId", "PM502"}},
        &as);
  };
  const Reply mine[] = {seat(*client), seat(*client), seat(*client)};
  EXPECT_TRUE(mine[0].ok() && mine[1].ok());
  EXPECT_EQ(mine[2].msg, "您在该房间的参与次数已用完");
  const Reply theirs[] = {seat(second), seat(second), seat(second)};
  EXPECT_TRUE(theirs[0].ok() && theirs[1].ok());
  EXPECT_EQ(theirs[2].msg, "房间已满,请选择其他房间");
  // A released order gives its seat back.
  ASSERT_TRUE(release(mine[1].data.value("orderId").toString()).ok());
  const Reply again = seat(second);
  ASSERT_TRUE(again.ok()) << again.msg.toStdString();

  for (const Reply* paid : {&mine[0], &theirs[0], &theirs[1], &again})
    EXPECT_EQ(payOnPage(paid->data.value("orderId").toString()), 9000);
  const Book b = book();
  EXPECT_EQ(b.credited, 400);
  EXPECT_EQ(taken(), 400);
  const auto join = [](SandboxClient& as) {
    return replyOf(as.encoded(
        kJoinRoom, {{"accountId", as.accountId()}, {"appid", "1"}, {"prizemessageid", "PM502"}}));
  };
  EXPECT_TRUE(join(*client).ok());
  for (int i = 0; i < 3; ++i) {
    const Reply joined = join(second);
    EXPECT_TRUE(joined.ok()) << joined.msg.toStdString();
  }
  EXPECT_EQ(SandboxRooms::room(*server, "PM502").value("isopen").toInt(), 1);
  EXPECT_EQ(SandboxRooms::takePaidOrder(*server, "10002", "PM502"),
            SandboxRooms::PaidJoin::NoOrder);
}

}  // namespace
