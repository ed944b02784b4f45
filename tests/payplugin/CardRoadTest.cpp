#include "CardScreensTestSupport.h"

#include "payplugin/screens/VXVerifyPayMobileViewController.h"
#include "platform/ui/Button.h"

namespace {

// The new-card road through the real screens, one after the other: the
// card-number check, the card form and the new-card verification, to the
// payment's result.
class CardRoadTest : public CardScreensTest {
 protected:
  void SetUp() override {
    CardScreensTest::SetUp();
    PayPluginScreens::registerScreens();
  }
};

TEST_F(CardRoadTest, ANewCardPaysFromTheCheckToTheResult) {
  LogCapture log;
  VXAddBankCardViewController* form = openForm("6222021111111111");
  ASSERT_TRUE(form);
  form->fieldName()->setText("张三");
  form->fieldID()->setText("110101199001012345");
  form->fieldMobile()->setText("13800138001");
  Touch::tap(form->nextBtn());
  auto* verify = waitFor<VXVerifyPayMobileViewController>();
  ASSERT_TRUE(verify);
  // The code went out on arrival; the new pay password binds the card.
  ASSERT_TRUE(runUntil([&] { return !gatewayForms("getVerifyCode").isEmpty(); }));
  verify->fieldVerify()->setText("123456");
  verify->fieldSetPwed()->setText("123456");
  verify->fieldConfigPwed()->setText("123456");
  Touch::tap(verify->nextBtn());
  ASSERT_TRUE(runUntil([&] { return !host->results.isEmpty(); }, 30));
  EXPECT_EQ(host->code(), 200);
  EXPECT_EQ(SandboxTrades::find(*server, "T300").value("tradeStatus"), "TRADE_FINISHED");
  const QList<QVariantMap> paid = gatewayForms("mobilePay");
  ASSERT_EQ(paid.size(), 1);
  EXPECT_EQ(paid.first().value("isBind"), "1");
  // Nothing of the card reached the log.
  for (const char* secret : {"6222021111111111", "110101199001012345", "13800138001", "123456"})
    for (const QString& line : log.lines)
      EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

}  // namespace
