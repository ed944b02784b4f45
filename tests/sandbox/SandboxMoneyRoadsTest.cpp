// Paying one order by every road the server offers, as a hostile or careless
// client may: the card gateway, the payment page, the balance, in any order
// and more than once. Each case counts what the payer was charged (card
// payments the gateway took, page answers that took money, the bonus spent)
// and checks it against what the ledger credited: taken once or refused,
// credited once.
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

namespace {

using Status = SandboxLedger::Status;

const ApiEndpoint kCreatePrizeOrder{"prizes", "wlp/mouserprize_618", "createPrizeOrder.do"};
const ApiEndpoint kMoneyBuyPrize{"prizes", "wlp/mouserprize_618", "moneyBuyPrize.do"};

// The sample's unpaid prize of account 10001 and its price.
const QString kPayid = QStringLiteral("PAY7001");
constexpr qint64 kPrice = 5900;
// The bound card of account 10001, its pay password and the SMS code.
const QString kCard = QStringLiteral("6222020000001234");
const QString kCardMobile = QStringLiteral("13800138000");
const QString kSandboxCode = QStringLiteral("123456");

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
    if (code == QLatin1String("EXECUTE_SUCCESS") && count) charged += kPrice;
    return code;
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

}  // namespace
