/*
 * Exercises the money-order calls of RMBTradeModel and the gift and shop sign-up calls of
 * OthersModel against the sandbox server. Each call reports through a block that the test records
 * and then waits on. The tests then compare the recorded status, message and data with the
 * server's reply, and check the exact form that reached the server with lastForm. Some cases
 * script a reply on a path to force refusals, odd statuses or a transport error. In other cases
 * the sandbox's default answers stand for a working server that keeps the sample account's
 * balance.
 */
#include <gtest/gtest.h>

#include "WalletTestSupport.h"
#include "api/OthersModel.h"
#include "api/RMBTradeModel.h"
#include "core/model/FLClient.h"
#include "platform/MainScreen.h"

namespace {

class RMBTradeModelTest : public WalletSandboxTest {};

// Records the last OrderResultBlock call, and counts the calls in `calls` so that waitFor can tell
// when the reply has arrived. The block captures `this`, so each outcome must stay alive until its
// call has reported; every test keeps it as a local until after waitFor.
struct OrderOutcome {
  QVariant data;
  QString msg;
  bool ok = false;
  bool paid = false;
  int calls = 0;
  OrderResultBlock block() {
    return [this](const MoneyOrderItem& order, const QString& m, ResultStatus s) {
      data = order.getDictionaryByAttributes();
      msg = m;
      ok = s;
      // Read from the order itself rather than from the reply map, so the cases below show how the
      // model turns the reply's data status into this flag.
      paid = order.paidFromBalance();
      ++calls;
    };
  }
};

const QString kCreateOrder = QStringLiteral("/wlp/alipay/createOrder.do");

// Absent values are sent as defaults, not left out: with no isreduce the form holds "0", with no
// buycount it holds "1", and every other absent text is sent as "". The userId "10001" is the
// sample account signed in by the fixture.
TEST_F(RMBTradeModelTest, OrderFormIsPlainWithDefaultsForAbsentValues) {
  const struct {
    const char* name;
    QStringList args;  // isreduce, price, buycount, buytype, subject, body, ordertype,
                       // productid, awardId, payid (a null text is absent)
    QVariantMap form;
  } cases[] = {
      {"every optional value absent",
       {QString(), "0.01", QString(), QString(), QString(), QString(), "3", QString(), QString(),
        QString()},
       {{"userId", "10001"},
        {"isreduce", "0"},
        {"price", "0.01"},
        {"buycount", "1"},
        {"buytype", ""},
        {"subject", ""},
        {"body", ""},
        {"orderType", "3"},
        {"productId", ""},
        {"awardId", ""},
        {"payid", ""}}},
      {"every value given",
       {"0", "12.50", "2", "1", "电影票", "电影票兑换券两张", "0", "7001", "88", "P9"},
       {{"userId", "10001"},
        {"isreduce", "0"},
        {"price", "12.50"},
        {"buycount", "2"},
        {"buytype", "1"},
        {"subject", "电影票"},
        {"body", "电影票兑换券两张"},
        {"orderType", "0"},
        {"productId", "7001"},
        {"awardId", "88"},
        {"payid", "P9"}}},
  };
  for (const auto& c : cases) {
    OrderOutcome out;
    const QStringList& a = c.args;
    // The arguments are positional, in the order listed beside `args`.
    RMBTradeModel::sharedModel().createOrder(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8],
                                             a[9], out.block());
    ASSERT_TRUE(waitFor(out.calls)) << c.name;
    EXPECT_TRUE(out.ok) << c.name;
    EXPECT_FALSE(out.paid) << c.name;
    // Exactly these keys: no token, no appid, nothing encrypted.
    EXPECT_EQ(lastForm(kCreateOrder), c.form) << c.name;
    // The order id comes from the sandbox's default reply, so a successful order always carries
    // data.
    EXPECT_FALSE(out.data.toMap().value("orderId").toString().isEmpty());
  }
}

// Only the data's own status of 1 means the balance paid the whole order, whether it arrives as
// the number 1 or the text "1"; 0, 2 or no status mean Alipay still has to be paid. The top-level
// status is accepted as the text "0" or the number 0.
TEST_F(RMBTradeModelTest, OrderRepliesGiveOkAndPaidFlags) {
  const struct {
    const char* name;
    QVariantMap reply;
    bool ok;
    bool paid;
  } cases[] = {
      {"balance paid all", {{"status", "0"}, {"data", QVariantMap{{"status", 1}}}}, true, true},
      {"balance paid all, text",
       {{"status", "0"}, {"data", QVariantMap{{"status", "1"}}}},
       true,
       true},
      {"to pay", {{"status", "0"}, {"data", QVariantMap{{"status", 0}}}}, true, false},
      {"other data status", {{"status", "0"}, {"data", QVariantMap{{"status", 2}}}}, true, false},
      {"no data status", {{"status", 0}, {"data", QVariantMap{{"orderId", "X"}}}}, true, false},
      {"refused with data",
       {{"status", "1"}, {"msg", "余额不足"}, {"data", QVariantMap{{"status", 1}}}},
       false,
       false},
  };
  for (const auto& c : cases) {
    server().script(kCreateOrder, SandboxServer::json(c.reply));
    OrderOutcome out;
    RMBTradeModel::sharedModel().createOrder({}, "1", {}, {}, {}, {}, "0", {}, {}, {}, out.block());
    ASSERT_TRUE(waitFor(out.calls)) << c.name;
    EXPECT_EQ(out.ok, c.ok) << c.name;
    EXPECT_EQ(out.paid, c.paid) << c.name;
    // The data is non-empty exactly when the call succeeded.
    EXPECT_EQ(!out.data.toMap().isEmpty(), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(out.msg, "余额不足");
    }
  }
}

TEST_F(RMBTradeModelTest, BalanceHeldByAnOrderIsReleased) {
  // Worked numbers: with 5.00 of bonus and an 8.00 order, the balance covers 5.00, so the order's
  // price becomes 8.00 - 5.00 = 3.00 and the bonus drops to 0.00.
  account().insert("totalbonus", "5.00");
  OrderOutcome order;
  RMBTradeModel::sharedModel().createOrder("1", "8.00", {}, {}, {}, {}, "0", {}, {}, {},
                                           order.block());
  ASSERT_TRUE(waitFor(order.calls));
  ASSERT_TRUE(order.ok);
  EXPECT_FALSE(order.paid);
  EXPECT_EQ(order.data.toMap().value("price"), "3.00");  // the rest goes to Alipay
  EXPECT_EQ(account().value("totalbonus"), "0.00");

  ModelOutcome release;
  // An absent payid is still sent, as "".
  RMBTradeModel::sharedModel().releasePrice(order.data.toMap().value("orderId").toString(), {},
                                            release.block());
  ASSERT_TRUE(waitFor(release.calls));
  EXPECT_TRUE(release.ok);
  EXPECT_EQ(account().value("totalbonus"), "5.00");
  EXPECT_EQ(
      lastForm("/wlp/alipay/releasePrice.do"),
      (QVariantMap{
          {"userId", "10001"}, {"orderId", order.data.toMap().value("orderId")}, {"payid", ""}}));

  // A refused release is reported as a failure, with the server's message.
  ModelOutcome again;
  // The sandbox holds no order "nope", so it refuses and its msg reaches the block unchanged.
  RMBTradeModel::sharedModel().releasePrice("nope", "P1", again.block());
  ASSERT_TRUE(waitFor(again.calls));
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.msg, "订单不存在");
}

TEST_F(RMBTradeModelTest, OrderFailuresAndMissingKind) {
  OrderOutcome noKind;
  // A missing order type is refused before any request goes out, with the model's own text.
  RMBTradeModel::sharedModel().createOrder({}, "1", {}, {}, {}, {}, QString(), {}, {}, {},
                                           noKind.block());
  ASSERT_TRUE(waitFor(noKind.calls));
  EXPECT_FALSE(noKind.ok);
  EXPECT_EQ(noKind.msg, RMBTradeModel::kMissingOrderTypeText);
  EXPECT_EQ(requestsTo(kCreateOrder), 0);

  OrderOutcome badPrice;
  RMBTradeModel::sharedModel().createOrder({}, "-3", {}, {}, {}, {}, "0", {}, {}, {},
                                           badPrice.block());
  ASSERT_TRUE(waitFor(badPrice.calls));
  EXPECT_FALSE(badPrice.ok);
  EXPECT_EQ(badPrice.msg, "订单金额有误");

  // The stored sign no longer matches the server's, so the server refuses the order with its
  // signed-elsewhere text.
  signInElsewhere();
  OrderOutcome stale;
  RMBTradeModel::sharedModel().createOrder({}, "1", {}, {}, {}, {}, "0", {}, {}, {}, stale.block());
  ASSERT_TRUE(waitFor(stale.calls));
  EXPECT_FALSE(stale.ok);
  EXPECT_EQ(stale.msg, kSandboxSignedElsewhereText);

  // A 500 reply is a transport failure: not ok, not paid and no data.
  sandbox->server.script(kCreateOrder, HttpResponse{500, "text/plain", "oops"});
  OrderOutcome transport;
  RMBTradeModel::sharedModel().createOrder({}, "1", {}, {}, {}, {}, "0", {}, {}, {},
                                           transport.block());
  ASSERT_TRUE(waitFor(transport.calls));
  EXPECT_FALSE(transport.ok);
  EXPECT_FALSE(transport.paid);
  EXPECT_TRUE(transport.data.toMap().isEmpty());
}

TEST_F(RMBTradeModelTest, GivingSendsThePlainFormAndReportsRefusals) {
  // The screen size is sent as text with six decimals, e.g. 320 becomes "320.000000".
  MainScreen::setBounds(QSizeF(320, 568));
  ModelOutcome given;
  OthersModel::shareModel().givingPrizes("EX10001", "13900139000", given.block());
  ASSERT_TRUE(waitFor(given.calls));
  EXPECT_TRUE(given.ok);
  EXPECT_EQ(given.msg, "赠送成功");
  // Unlike the order form, this form carries the client's appid, versions and screen size.
  EXPECT_EQ(lastForm("/wlp/alipay/give.do"),
            (QVariantMap{{"accountId", "10001"},
                         {"appid", "1"},
                         {"exchangeId", "EX10001"},
                         {"phone", "13900139000"},
                         {"appversion", FLClient::getAppVersion()},
                         {"systemversion", FLClient::getSystemVersion()},
                         {"type", "1"},
                         {"screenwidth", "320.000000"},
                         {"screenhight", "568.000000"}}));

  // The same prize again: the server refuses, and that is no gift.
  ModelOutcome twice;
  OthersModel::shareModel().givingPrizes("EX10001", "13900139000", twice.block());
  ASSERT_TRUE(waitFor(twice.calls));
  EXPECT_FALSE(twice.ok);
  EXPECT_EQ(twice.msg, "该奖品已赠送");
}

// Success needs the reply's status to be the text "0": in the third case the number 0 counts as a
// refusal, and its msg is passed on as given.
TEST_F(RMBTradeModelTest, SettleInChecksStatusZero) {
  const struct {
    const char* name;
    std::optional<HttpResponse> reply;
    bool ok;
    const char* msg;
  } cases[] = {
      {"accepted", std::nullopt, true, "提交成功，我们会尽快与您联系"},
      {"refused", SandboxServer::failure("商户已存在"), false, "商户已存在"},
      {"integer zero is not the text",
       SandboxServer::json(QVariantMap{{"status", 0}, {"msg", "奇怪"}}), false, "奇怪"},
  };
  for (const auto& c : cases) {
    // Clearing earlier scripts lets the "accepted" case get the sandbox's default reply.
    server().clearScripts();
    if (c.reply) server().script("/wlp/moprize_618/shopIn.do", *c.reply);
    QString msg;
    // Starts as the opposite of the expected value, so a pass shows that the block set it.
    bool ok = !c.ok;
    int calls = 0;
    OthersModel::shareModel().shopIn("蕨光咖啡", "餐饮", "王先生", "13700137000",
                                     [&](const QString& m, bool k) {
                                       msg = m;
                                       ok = k;
                                       ++calls;
                                     });
    ASSERT_TRUE(waitFor(calls)) << c.name;
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(msg, QString::fromUtf8(c.msg)) << c.name;
  }
  const QVariantMap form = lastForm("/wlp/moprize_618/shopIn.do");
  EXPECT_EQ(form.value("shopname"), "蕨光咖啡");
  EXPECT_EQ(form.value("shopType"), "餐饮");
  EXPECT_EQ(form.value("contact"), "王先生");
  EXPECT_EQ(form.value("msisdn"), "13700137000");
  // Unlike the plain forms above, this one sends the appid encrypted, with an 8-character token.
  EXPECT_NE(form.value("appid"), "1");  // encrypted
  EXPECT_EQ(form.value("token").toString().size(), 8);
}

// Null blocks must not be called, yet the requests still go out. The first createOrder has order
// type "0" and is sent, while the second has none and is stopped locally, so exactly 1 request
// reaches the create path.
TEST_F(RMBTradeModelTest, EmptyBlocksAreNeverCalled) {
  RMBTradeModel::sharedModel().createOrder({}, "1", {}, {}, {}, {}, "0", {}, {}, {}, nullptr);
  RMBTradeModel::sharedModel().createOrder({}, "1", {}, {}, {}, {}, {}, {}, {}, {}, nullptr);
  RMBTradeModel::sharedModel().releasePrice("x", "y", nullptr);
  OthersModel::shareModel().givingPrizes("1", "13900139000", nullptr);
  OthersModel::shareModel().shopIn("a", "b", "c", "d", nullptr);
  settle("/wlp/moprize_618/shopIn.do");
  EXPECT_EQ(requestsTo(kCreateOrder), 1);
}

}  // namespace
