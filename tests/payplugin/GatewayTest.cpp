/*
 * Exercises the gateway helpers of VXTask, VXMD5Hash and DataObject as plain functions, with no
 * server or screen involved. Table-driven cases pin down four things: request signing, the mapping
 * from reply result codes to error numbers, order-number generation under a substituted clock, and
 * which URLs a request may go to. The last test checks how reply maps become bank-card, bank and
 * order records. The clock test restores the real clock and resets the serial counter at its end,
 * so later tests start numbering afresh.
 */
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "payplugin/gateway/DataObject.h"
#include "payplugin/gateway/VXMD5Hash.h"
#include "payplugin/gateway/VXTask.h"

namespace {

// Each case pairs a form and a key with the expected signature. The expected values are lower-case
// hex, while VXMD5Hash::md5 returns upper case, so signParam's result is lower case. The third
// case signs with an empty key.
TEST(GatewayTest, SignCoversEveryFieldSortedByCodePointWithTheKeyAppended) {
  struct Case {
    QMap<QString, QString> form;
    QString key;
    QString sign;
  } cases[] = {
      {{{"service", "queryTradeInfo"},
        {"tradeNo", "T100"},
        {"partnerId", "20880000000000000001"},
        {"orderNo", "20261212211500208800"},
        {"signType", "MD5"}},
       "k",
       "00461cb0edc523c64b654cdfdb8b9710"},
      // Upper case sorts first; an empty value keeps its "key=".
      {{{"b", "1"}, {"B", "2"}, {"a", ""}}, "key", "871824c1b2a2a5948f1048b8e3184841"},
      // UTF-8, no URL encoding.
      {{{"a", "中"}}, "", "d19d9df1b38364ad3e5c3a4c17b1edf7"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VXTask::signParam(c.form, c.key), c.sign);
  // "abc" is the standard MD5 test vector; the digest is expected in upper-case hex.
  EXPECT_EQ(VXMD5Hash::md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // A string with an embedded zero character hashes like the part before it, so md5 stops at the
  // first zero.
  EXPECT_EQ(VXMD5Hash::md5(QString("abc") + QChar(0) + "def"), VXMD5Hash::md5("abc"));
}

// Only the exact upper-case codes map to 0 through 5. Lower-case "success", an unknown code and a
// missing resultCode all give -1. The QVariant() case leaves the key out of the reply rather than
// inserting an invalid value.
TEST(GatewayTest, ResultCodesMapExactly) {
  struct Case {
    QVariant code;
    int error;
  } cases[] = {{"EXECUTE_SUCCESS", 0},    {"SUCCESS", 0},     {"NO_MATCH_BIND_CARD_INFO", 1},
               {"PAY_FAIL", 2},           {"DEDUCT_FAIL", 2}, {"TRADE_STATUS_NOT_MATCH", 3},
               {"EXECUTE_PROCESSING", 4}, {"NO_MONEY", 5},    {"success", -1},
               {"ILLEGAL_SIGN", -1},      {QVariant(), -1}};
  for (const Case& c : cases) {
    QVariantMap reply{{"resultMessage", "text"}};
    if (c.code.isValid()) reply.insert("resultCode", c.code);
    const VXTaskError e = VXTask::errorForReply(reply);
    EXPECT_EQ(e.errorCode, c.error) << c.code.toString().toStdString();
    // Success carries a null errorInfo; every error copies resultMessage.
    EXPECT_EQ(e.errorInfo, c.error == 0 ? QString() : QString("text"));
  }
  // With no resultMessage in the reply, the error's info stays null rather than empty.
  EXPECT_TRUE(VXTask::errorForReply({{"resultCode", "X"}}).errorInfo.isNull());
}

// A number is the 14-digit yyyyMMddhhmmss time followed by the partner id's first six digits,
// "208800". Within one second the seconds field still climbs: 00, then 01, then 02 at 21:15:00.9.
// Once the clock is past the last number given (21:15:10.9), the clock's own 10 is used.
TEST(GatewayTest, OrderNumbersInOneSecondNeverRepeat) {
  QDateTime now(QDate(2026, 12, 12), QTime(21, 15, 0, 400));
  // The lambda captures `now` by reference, so assigning to `now` moves the clock the generator
  // reads.
  VXTask::setClock([&] { return now; });
  VXTask::resetSerialNumbers();
  const QString partner = "20880000000000000001";
  EXPECT_EQ(VXTask::getSerialNumber(partner), "20261212211500208800");
  EXPECT_EQ(VXTask::getSerialNumber(partner), "20261212211501208800");
  now = now.addMSecs(500);  // same second on the clock
  EXPECT_EQ(VXTask::getSerialNumber(partner), "20261212211502208800");
  now = now.addSecs(10);  // the clock passed the numbers given
  EXPECT_EQ(VXTask::getSerialNumber(partner), "20261212211510208800");
  EXPECT_EQ(VXTask::getSerialNumber(partner).size(), 20);
  VXTask::setClock(nullptr);
  VXTask::resetSerialNumbers();
}

TEST(GatewayTest, OnlyTlsOrLoopbackAddressesAreUsed) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://gateway.example.cn/gateway", true}, {"http://127.0.0.1:8080/gateway", true},
      {"http://localhost/gateway", true},           {"http://[::1]:9/gateway", true},
      {"http://gateway.example.cn/gateway", false}, {"http://10.0.0.1/gateway", false},
      {"ftp://127.0.0.1/gateway", false},           {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(VXTask::isAllowedAddress(QUrl(c.url)), c.allowed) << c.url;
}

TEST(GatewayTest, RepliesFillTheRecords) {
  // An empty reply still yields one card record, with its fields null.
  const auto cards = DataObject::getBankCardList({});
  ASSERT_EQ(cards.size(), 1);
  EXPECT_TRUE(cards.first().bankName.isNull());
  const QVariantMap banks{
      {"banks", QVariantList{QVariantMap{{"bankName", "C1"}, {"cardType", "CREDIT_CARD"}},
                             QVariantMap{{"bankName", "D1"}, {"cardType", "DEBIT_CARD"}},
                             QVariantMap{{"bankName", "C2"}, {"cardType", "CREDIT_CARD"}},
                             QVariantMap{{"bankName", "D2"}, {"cardType", "DEBIT_CARD"}}}}};
  QStringList order;
  // Debit cards come first, then credit cards, each group keeping the reply's order.
  for (const auto& b : DataObject::getSupportBankList(banks))
    order << b.bankName;
  EXPECT_EQ(order, QStringList({"D1", "D2", "C1", "C2"}));
  // A bank entry that is not a map yields no card.
  EXPECT_FALSE(DataObject::getMyBankCard({{"banks", QVariantList{"x"}}}).has_value());
  // The first entry, "C1", is taken even though it is a credit card.
  EXPECT_EQ(DataObject::getMyBankCard(banks)->bankName, "C1");
  const CSModelOrderInfo trade = DataObject::getOrderInfo(
      {{"tradeStatus", "TRADE_FINISHED"}, {"sellerRealName", "蕨光"}, {"tradeAmount", 1.5}});
  EXPECT_EQ(trade.tradeStatus, "TRADE_FINISHED");
  EXPECT_EQ(trade.sellerName, "蕨光");
  // A numeric amount of 1.5 becomes "1.5", with no padding to two decimals.
  EXPECT_EQ(trade.tradeAmount, "1.5");
  EXPECT_TRUE(DataObject::getOrderInfo({}).tradeStatus.isNull());
  CSModelMyBankCard card;
  card.bankName = "工行";
  card.bankAccountNumber = "6222020000001234";
  // Only the account's last four digits appear; a four-digit number shows whole.
  EXPECT_EQ(card.text(), "工行(1234)");
  card.bankAccountNumber = "1234";
  EXPECT_EQ(card.text(), "工行(1234)");
}

}  // namespace
