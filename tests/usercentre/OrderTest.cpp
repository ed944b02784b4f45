/*
 * Tests how Order turns a map of order fields into the string that gets signed, and when it
 * refuses to be signed. The fixture loads the sample server settings and then sets a local base
 * URL; the expected notify_url starts with that base. The tests check the fixed order of the
 * pairs, how unset and empty fields differ, the validity rules for each field, how control
 * characters in subject and body are flattened, and that every prize record in the sandbox's
 * sample data gives a signable order.
 */
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "api/PrizeRecords.h"
#include "core/net/ServerSettings.h"
#include "payments/Order.h"
#include "server/SandboxServer.h"

namespace {

class OrderTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    ServerSettings::shared().load(ServerSettings::sampleFile());
    ServerSettings::shared().setBaseURL("http://127.0.0.1:9");
  }
};

// Each value is quoted and the pairs are joined by &. orderId becomes out_trade_no and price
// becomes total_fee; the partner, seller and notify pairs come from the settings, and the
// remaining pairs are fixed.
TEST_F(OrderTest, OrderStringHasTheTwelvePairsInOrder) {
  const Order order(QVariantMap{{"orderId", "FL0000000001"},
                                {"subject", "金币充值"},
                                {"body", "1000金币"},
                                {"price", "10.00"},
                                {"payid", "P1"}});
  EXPECT_EQ(order.description(),
            "partner=\"2088000000000000\"&seller_id=\"pay@fernlight.cn\""
            "&out_trade_no=\"FL0000000001\"&subject=\"金币充值\"&body=\"1000金币\""
            "&total_fee=\"10.00\"&notify_url=\"http://127.0.0.1:9/wlp/alipay/notifys.do\""
            "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\""
            "&it_b_pay=\"30m\"&show_url=\"m.alipay.fernlight.cn\"");
  // payid is read from the map, but description() never writes it, so it can't change the signed
  // text.
  EXPECT_FALSE(order.description().contains("P1"));  // payid travels only in the release
}

TEST_F(OrderTest, UnsetFieldsAreLeftOutAndEmptyOnesKept) {
  // A null QVariant for body counts as unset and drops the whole pair, while an empty subject
  // string still writes subject="". The rule depends on null versus empty, not on length.
  Order order(QVariantMap{
      {"orderId", "A1"}, {"subject", ""}, {"body", QVariant::fromValue(nullptr)}, {"price", "1"}});
  order.rsaDate = "2026-12-12";
  // The extra pairs come after sign_date in the order they were inserted, not sorted: k1 comes
  // before k0 in the expected ending.
  order.extraParams = {{"k1", "v1"}, {"k0", "v0"}};
  const QString text = order.description();
  EXPECT_TRUE(text.contains("&subject=\"\"&total_fee"));
  EXPECT_FALSE(text.contains("body="));
  EXPECT_TRUE(text.endsWith("&sign_date=\"2026-12-12\"&k1=\"v1\"&k0=\"v0\""));
}

TEST_F(OrderTest, OnlyOrdersOfSoundFormsMayBeSigned) {
  struct Case {
    const char* name;
    QVariantMap data;
    bool signable;
  };
  const QVariantMap good{{"orderId", "FL01"}, {"subject", "s"}, {"price", "1.00"}, {"payid", "9"}};
  // Each case copies the good map and overrides one key. Inserting an invalid QVariant acts as
  // removing the field: with no payid the order is still signable, but with no orderId it is not.
  auto with = [&](const char* key, const QVariant& value) {
    QVariantMap d = good;
    d.insert(key, value);
    return d;
  };
  // The cases show the rules. The price must be a number above zero with at most two decimals. A
  // quote, & or = in a text field is refused because it would break the key="value"& layout; the
  // quoted subject case would otherwise add a second total_fee. Tabs and line breaks are accepted
  // because they get flattened.
  const Case cases[] = {
      {"good", good, true},
      {"numeric price", with("price", 12.5), true},
      {"no payid", with("payid", QVariant()), true},
      {"no order id", with("orderId", QVariant()), false},
      {"quote in order id", with("orderId", "A\"1"), false},
      {"price not a number", with("price", "abc"), false},
      {"zero price", with("price", "0.00"), false},
      {"three decimals", with("price", "1.001"), false},
      {"payid with space", with("payid", "1 2"), false},
      {"quote in subject", with("subject", "a\"&total_fee=\"0.01"), false},
      {"line breaks in subject and body", with("body", "a\r\nb\tc"), true},
      {"ampersand in subject", with("subject", "a&b"), false},
      {"equals sign in body", with("body", "a=b"), false},
      {"no price", with("price", QVariant()), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Order(c.data).isSignable(), c.signable) << c.name;
}

// The payment app shows subject and body on one line: a record's line breaks
// and other control characters become single spaces instead of refusing it.
TEST_F(OrderTest, SubjectAndBodyArePutOnOneLine) {
  // Worked example: the run \r\n\r\n (four characters) becomes a single space, and the lone U+2028
  // before 。 becomes one space as well.
  const Order order(
      QVariantMap{{"orderId", "FL01"},
                  {"subject", "小馆\n套餐"},
                  {"body", "本奖品由味道小馆提供。\r\n\r\n奖品最终解释权归商家所有\u2028。"},
                  {"price", "1.00"}});
  EXPECT_EQ(order.subject, "小馆 套餐");
  EXPECT_EQ(order.body, "本奖品由味道小馆提供。 奖品最终解释权归商家所有 。");
  EXPECT_TRUE(order.isSignable());
  // Flattening keeps the empty/null difference that description() relies on: an empty subject
  // stays empty and a missing body stays null.
  EXPECT_TRUE(Order(QVariantMap{{"subject", ""}}).subject.isEmpty());
  EXPECT_TRUE(Order(QVariantMap{}).body.isNull());
}

// Every prize the sandbox sells or holds makes an order that may be signed:
// subject its name, body its note (the note, a line break and the rights
// sentence), as the purchase screens build them.
TEST_F(OrderTest, EverySamplePrizeMakesASignableOrder) {
  const SandboxServer server;
  QVariantList records;
  // Records are gathered from three sample files: each category list in the prize map, the deal
  // prizes, and the "small" list of each home ad.
  for (const QVariant& list : server.sampleData("prizes/prizes.json").toMap())
    records += list.toList();
  records += server.sampleData("deal/prizes.json").toList();
  for (const QVariant& ad : server.sampleData("home/ads.json").toList())
    records += ad.toMap().value("small").toList();
  ASSERT_GT(records.size(), 5);
  int withNote = 0;
  for (const QVariant& record : records) {
    const PrizeDetailItem prize = PrizeDetailItem::initWithDataDic(record.toMap());
    // Counting the notes that contain a line break lets the check on withNote prove that at least
    // one record actually goes through the flattening.
    withNote += prize.note().contains('\n');
    const Order order(QVariantMap{
        {"orderId", "FL01"}, {"subject", prize.name()}, {"body", prize.note()}, {"price", "1.00"}});
    QString why;
    // isSignable writes its reason for refusing into `why`, and the failure message prints it next
    // to the prize name.
    EXPECT_TRUE(order.isSignable(&why)) << prize.name().toStdString() << ": " << why.toStdString();
    EXPECT_FALSE(order.body.contains('\n'));
  }
  EXPECT_GT(withNote, 0);
}

}  // namespace
