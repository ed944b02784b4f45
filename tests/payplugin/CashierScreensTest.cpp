#include "CashierTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "payplugin/screens/VXOrderSummary.h"
#include "payplugin/screens/VXResendCountdown.h"
#include "platform/ui/ScrollView.h"

namespace {

using CashierScreensTest = CashierTest;

// Plain TEST, not the fixture: these helpers need no plugin. bankCardText joins the bank name, two
// spaces and a type label, and the empty type gets the credit label, as the third case shows.
// bankNoText is "**" plus the number's last four digits, and an empty number gives just "**".
TEST(CashierTexts, CardLabelsAndValiditySwap) {
  struct Case {
    QString number, type, bank, last;
  } cards[] = {{"6222020000001234", "DEBIT_CARD", "工商银行  储蓄卡", "**1234"},
               {"6225883333333333", "CREDIT_CARD", "工商银行  信用卡", "**3333"},
               {"", "", "工商银行  信用卡", "**"}};
  for (const Case& c : cards) {
    CSModelMyBankCard card;
    card.bankName = "工商银行";
    card.bankAccountNumber = c.number;
    card.bankType = c.type;
    EXPECT_EQ(VXPayViewController::bankCardText(card), c.bank);
    EXPECT_EQ(VXPayViewController::bankNoText(c.number), c.last);
  }
  // swapValidity turns typed MMYY into the YYMM that is sent, for example "0826" to "2608". The
  // empty and three-digit inputs shown come back as typed.
  const std::pair<QString, QString> dates[] = {
      {"0826", "2608"}, {"1228", "2812"}, {"", ""}, {"082", "082"}};
  for (const auto& [typed, sent] : dates)
    EXPECT_EQ(VXVerifyBankPayViewController::swapValidity(typed), sent) << typed.toStdString();
}

TEST_F(CashierScreensTest, CashierShowsTheOrderAndTheLastBoundCard) {
  VXPayViewController* cashier = openCashier();
  ASSERT_TRUE(cashier);
  EXPECT_EQ(cashier->summary()->lbSeller()->text(), "蕨光灯");
  EXPECT_EQ(cashier->summary()->lbOrderInfo()->text(), "订单号: T100");
  EXPECT_EQ(cashier->summary()->lbAmount()->text(), "￥1.00");
  EXPECT_EQ(cashier->summary()->lbrate()->text(), "");
  EXPECT_EQ(cashier->lbBankCard()->text(), "工商银行  储蓄卡");
  EXPECT_EQ(cashier->lbbankNo()->text(), "**1234");
  save("cashier");

  // Next opens the card's verification once, however often it is tapped.
  Touch::tap(cashier->nextBtn());
  // The second tap must not push a second verification; the stack depth of 3 checked below would
  // grow if it did.
  Touch::tap(cashier->nextBtn());
  auto* verify = qobject_cast<VXVerifyBankPayViewController*>(topScreen());
  ASSERT_TRUE(verify);
  EXPECT_EQ(VXPayEngine::sharedEngine().VXNav()->viewControllers().size(), 3);
  EXPECT_EQ(verify->myBankCard().bankAccountNumber, "6222020000001234");
  // "Other card" goes to the card-number check.
  VXPayEngine::sharedEngine().VXNav()->popViewController(false);
  Touch::tap(cashier->btBankCard());
  // CashierTest registers no real check screen, so the route lands on a RoutedScreen whose name is
  // the identifier it was opened with.
  auto* check = dynamic_cast<RoutedScreen*>(topScreen());
  ASSERT_TRUE(check);
  EXPECT_EQ(check->name, PayPluginScreens::kCheckCardScreen);
}

TEST_F(CashierScreensTest, VerificationHidesTheCreditBlockForADebitCard) {
  struct Case {
    const char* type;
    bool creditBlock;
    const char* png;
  } cases[] = {{"DEBIT_CARD", false, "verification_debit"},
               {"CREDIT_CARD", true, "verification_credit"}};
  // Each case opens a fresh cashier; the doCancel and one second of clock at the end let the
  // engine close before the next startPay.
  for (const Case& c : cases) {
    ASSERT_TRUE(openCashier());
    // Cleared so gatewayRequests counts only what the verification sends on arrival.
    server->clearReceived();
    auto* verify = pushScreen<VXVerifyBankPayViewController>(
        PayPluginScreens::kVerifyBankPayScreen, [&](VXVerifyBankPayViewController* s) {
          s->setMyBankCard(card("6222020000001234", c.type));
        });
    ASSERT_TRUE(verify);
    // The tip needs the code request answered. card() defaults the mobile to 13800138000, shown as
    // its first three and last three digits: "138***000".
    ASSERT_TRUE(pump(2, [&] { return gatewayRequests() > 0 && !inFlight(); }));
    EXPECT_EQ(verify->lbSendTip()->text(),
              "已向138***000发送短信，请在输入框中填写付款校验码完成付款。");
    EXPECT_EQ(verify->viewUp()->isHidden(), !c.creditBlock) << c.type;
    // The credit block pushes the lower block down to y 142, against 60 for a debit card; the
    // content height then follows the lower block's bottom plus 5.
    EXPECT_EQ(verify->viewDown()->frame().y(), c.creditBlock ? 142 : 60) << c.type;
    EXPECT_EQ(verify->scrollView()->contentSize().height(),
              verify->viewDown()->frame().bottom() + 5);
    EXPECT_TRUE(verify->fieldPayPwd()->isSecureTextEntry());
    EXPECT_TRUE(verify->fieldCVV()->isSecureTextEntry());
    EXPECT_FALSE(verify->codeBtn()->isEnabled());
    verify->fieldPayPwd()->setText("123456");
    // The field's filter drops non-digits and stops at four: "08a26x9" keeps 0,8,2,6 and the
    // trailing 9 is cut.
    verify->fieldValidDate()->setText("08a26x9");  // digits only, at most 4
    EXPECT_EQ(verify->fieldValidDate()->text(), "0826");
    // Lets the HUD of the sent message go before the screenshot is saved.
    pump(3.5);  // the sent message's HUD goes
    save(c.png);
    VXPayEngine::sharedEngine().doCancel();
    advance(1.0);
  }
}

TEST_F(CashierScreensTest, VerificationChecksInTheFormsOrder) {
  ASSERT_TRUE(openCashier());
  auto* verify = pushScreen<VXVerifyBankPayViewController>(
      PayPluginScreens::kVerifyBankPayScreen, [&](VXVerifyBankPayViewController* s) {
        s->setMyBankCard(card("6225883333333333", "CREDIT_CARD"));
      });
  ASSERT_TRUE(verify);
  struct Case {
    const char* pwd;
    const char* cvv;
    const char* date;
    const char* code;
    QString message;
  } cases[] = {{"", "12", "", "", "支付密码不能为空!"},
               {"123456", "12", "", "", "信用卡CVN2格式不对"},
               {"123456", "1234", "082", "", "信用卡有效期格式不对"},
               {"123456", "123", "0826", "", "验证码不能为空!"},
               {"123456", "123", "0826", "123456", ""}};
  // checkInput returns the first failing rule's text in form order: password, CVN2, validity date,
  // code. Each case fills the earlier fields so the next rule is reached, and an empty string
  // means every check passed.
  for (const Case& c : cases) {
    verify->fieldPayPwd()->setText(c.pwd);
    verify->fieldCVV()->setText(c.cvv);
    verify->fieldValidDate()->setText(c.date);
    verify->fieldVerify()->setText(c.code);
    EXPECT_EQ(verify->checkInput(), c.message);
  }
  // Nothing is copied or cut out of a card field.
  QGuiApplication::clipboard()->setText("before");
  // Each standard shortcut is sent straight to the underlying QLineEdit with its text selected.
  // The clipboard must still hold "before", and the date keeps "0826" from the last case.
  for (QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Cut}) {
    QLineEdit* edit = verify->fieldValidDate()->lineEdit();
    edit->selectAll();
    // The first key combination of the platform's standard sequence, split into key and modifiers
    // for the event.
    const QKeyCombination combo = QKeySequence(k)[0];
    QKeyEvent press(QEvent::KeyPress, combo.key(), combo.keyboardModifiers());
    QCoreApplication::sendEvent(edit, &press);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(verify->fieldValidDate()->text(), "0826");
  }
  // A debit card is not asked for the credit card's details.
  verify->setMyBankCard(card("6222020000001234", "DEBIT_CARD"));
  verify->fieldCVV()->setText("");
  EXPECT_EQ(verify->checkInput(), "");
}

TEST_F(CashierScreensTest, NewCardVerificationWithAndWithoutThePasswordBlock) {
  ASSERT_TRUE(openCashier());
  auto* verify = pushScreen<VXVerifyPayMobileViewController>(
      PayPluginScreens::kVerifyPayMobileScreen, [](VXVerifyPayMobileViewController* s) {
        s->setInputs({{"sendMobile", "13800138001"}, {"cardType", "DEBIT_CARD"}});
      });
  ASSERT_TRUE(verify);
  pump(3.5);  // the code request and its message
  EXPECT_EQ(verify->sendMobile(), "13800138001");
  EXPECT_EQ(verify->lbSendTip()->text(),
            "已向138***001发送短信，请在输入框中填写付款校验码完成付款。");
  // On by default: the block shows and the lower block stands 153 points lower.
  EXPECT_TRUE(verify->isSetPwdOn());
  EXPECT_TRUE(verify->imgSel()->isSelected());
  EXPECT_FALSE(verify->viewSetPwd()->isHidden());
  const double shown = verify->viewDown()->frame().y();
  EXPECT_EQ(verify->scrollView()->contentSize().height(), verify->viewDown()->frame().bottom());
  save("new_card_verification");

  Touch::tap(verify->imgSel());
  // Toggling animates, so the clock is moved past the toggle time before the layout is read.
  advance(VXVerifyPayMobileViewController::kToggleSeconds);
  EXPECT_FALSE(verify->isSetPwdOn());
  EXPECT_TRUE(verify->viewSetPwd()->isHidden());
  EXPECT_EQ(verify->viewDown()->frame().y(), shown - 153);
  EXPECT_EQ(verify->scrollView()->contentSize().height(), verify->viewDown()->frame().bottom());
  save("new_card_verification_no_password");
  Touch::tap(verify->imgSel());
  // Read straight after the tap, with no clock advance in between.
  EXPECT_EQ(verify->viewDown()->frame().y(), shown);

  struct Case {
    const char* code;
    const char* pwd;
    const char* again;
    QString message;
    bool emptied;
  } cases[] = {{"", "", "", "请输入验证码!", false},
               {"123456", "", "", "支付密码不能为空!", false},
               {"123456", "123456", "", "请再次确认输入支付密码!", false},
               {"123456", "12345", "12345", "请至少设置6位以上支付密码!", false},
               {"123456", "123456", "654321", "两次输入支付密码不同，请重新设置!", true},
               {"123456", "123456", "123456", "", false}};
  // The new-card rules in order are: code, password, confirmation, a length of at least 6 ("12345"
  // fails), and then a match. Only the mismatch empties both password fields.
  for (const Case& c : cases) {
    verify->fieldVerify()->setText(c.code);
    verify->fieldSetPwed()->setText(c.pwd);
    verify->fieldConfigPwed()->setText(c.again);
    EXPECT_EQ(verify->checkInput(), c.message);
    if (c.emptied) {
      EXPECT_EQ(verify->fieldSetPwed()->text(), "");
      EXPECT_EQ(verify->fieldConfigPwed()->text(), "");
    }
  }
  // Off: the passwords are not looked at.
  verify->onSetPwdAction();
  verify->fieldSetPwed()->setText("1");
  EXPECT_EQ(verify->checkInput(), "");
}

// A bare Button with no screen around it: beginTime starts at 60 and disables the button, and each
// second of clock takes one off. At 60 seconds the button is enabled again with its first title,
// and the countdown stops.
TEST_F(CashierScreensTest, ResendCountdownDisablesTheButtonFor60Ticks) {
  Button button;
  VXResendCountdown countdown(&button, nullptr);
  EXPECT_EQ(button.title(), "获取验证码");
  countdown.beginTime();
  EXPECT_FALSE(button.isEnabled());
  advance(1.0);
  EXPECT_EQ(countdown.counter(), 59);
  EXPECT_EQ(button.title(Button::Disabled), "重新获取(59秒)");
  advance(58.0);
  EXPECT_EQ(countdown.counter(), 1);
  EXPECT_FALSE(button.isEnabled());
  advance(1.0);
  EXPECT_TRUE(button.isEnabled());
  EXPECT_EQ(button.title(), "获取验证码");
  EXPECT_FALSE(countdown.isRunning());
  // A restart begins at 60 again; stopping leaves nothing on the queue.
  countdown.beginTime();
  advance(10.0);
  EXPECT_EQ(countdown.counter(), 50);
  countdown.stop();
  advance(60.0);
  EXPECT_EQ(countdown.counter(), 50);
}

TEST_F(CashierScreensTest, LeavingTheVerificationStopsTheCountdownAndWipesTheFields) {
  ASSERT_TRUE(openCashier());
  auto* verify = pushScreen<VXVerifyBankPayViewController>(
      PayPluginScreens::kVerifyBankPayScreen, [&](VXVerifyBankPayViewController* s) {
        s->setMyBankCard(card("6222020000001234", "DEBIT_CARD"));
      });
  ASSERT_TRUE(verify);
  // The QPointer turns null once the screen is deleted. The countdown and field pointers are read
  // only while it is still set.
  QPointer<VXVerifyBankPayViewController> alive(verify);
  VXResendCountdown* countdown = verify->countdown();
  TextField* pwd = verify->fieldPayPwd();
  pwd->setText("123456");
  EXPECT_TRUE(countdown->isRunning());
  verify->leftButtonPress();
  // Past the pop animation; the screen is off the stack but its deleteLater may still be queued.
  advance(NavigationController::kPushDuration + 0.1);
  // Gone from the stack: wiped at once, deleted later.
  if (alive) {
    EXPECT_FALSE(countdown->isRunning());
    EXPECT_EQ(pwd->text(), "");
    EXPECT_EQ(verify->myBankCard().bankAccountNumber, "");
  }
  // Runs the queued deferred deletes, after which the screen must be gone and the cashier back on
  // top.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(qobject_cast<VXPayViewController*>(topScreen()));
}

}  // namespace

namespace {

// The card details form's stand-in: records the inputs it is handed.
class CardFormScreen : public ViewController {
  Q_OBJECT
 public:
  // Q_INVOKABLE, so the inputs handed over when the form opens can reach it through Qt's
  // meta-object system.
  Q_INVOKABLE void setInputs(const QVariantMap& in) { inputs = in; }
  QVariantMap inputs;
};

TEST_F(CashierScreensTest, ForgottenPasswordLooksTheCardUpAndOpensTheForm) {
  ASSERT_TRUE(openCashier());
  auto* verify = pushScreen<VXVerifyBankPayViewController>(
      PayPluginScreens::kVerifyBankPayScreen, [&](VXVerifyBankPayViewController* s) {
        s->setMyBankCard(card("6222020000001234", "DEBIT_CARD"));
      });
  ASSERT_TRUE(verify);
  pump(3.5);
  auto json = [](const QVariantMap& body) {
    return SandboxServer::json(body, 200, "application/json");
  };
  struct Case {
    HttpResponse reply;
    QString hud;  // the engine's alert; empty when the form opens
  } cases[] = {
      {json({{"resultCode", "NO_MATCH_BIND_CARD_INFO"}, {"resultMessage", "卡号有误"}}),
       "卡号有误"},
      {json({{"resultCode", "NO_MATCH_BIND_CARD_INFO"}}), "未找到该银行卡信息"},
      {json({{"resultCode", "SYSTEM_ERROR"}, {"resultMessage", "系统繁忙"}}), "系统繁忙"},
  };
  for (const Case& c : cases) {
    // Scripts the next /gateway reply, which the forgotten-password lookup receives.
    server->script("/gateway", c.reply);
    verify->onForgetPwd();
    // The button stays disabled while the lookup is out, so a second tap cannot send another one.
    EXPECT_FALSE(verify->forgetBtn()->isEnabled());
    ASSERT_TRUE(pump(2, [&] { return verify->forgetBtn()->isEnabled(); }));
    // A failure shows the reply's resultMessage. NO_MATCH_BIND_CARD_INFO without a message falls
    // back to a fixed text, and the verification stays on top.
    EXPECT_EQ(ProgressHUD::status(), c.hud);
    EXPECT_EQ(topScreen(), verify);
    // Runs the clock on between cases.
    pump(5);
  }
  // The form gets the card from the reply, with the bound card's number (a
  // stand-in form records what it is handed).
  Storyboard::registerScreen(PayPluginScreens::kStoryboard, PayPluginScreens::kAddBankCardScreen,
                             [] { return new CardFormScreen; });
  // Mapped into the form's inputs as bankCode, bankType, singlelimit and dailylimit, with the
  // bound card's number added as bankAccountNumber.
  const QVariantMap bank{{"bankName", "工商银行"},
                         {"bankCode", "ICBC"},
                         {"cardType", "DEBIT_CARD"},
                         {"singleMaxAmount", "5000"},
                         {"dailyMaxAmount", "20000"}};
  // An empty banks list still opens the form, handing it no inputs at all.
  for (const QVariantList& banks : {QVariantList{bank}, QVariantList{}}) {
    server->script("/gateway", json({{"resultCode", "EXECUTE_SUCCESS"}, {"banks", banks}}));
    verify->onForgetPwd();
    ASSERT_TRUE(pump(2, [&] { return qobject_cast<CardFormScreen*>(topScreen()); }));
    auto* form = qobject_cast<CardFormScreen*>(topScreen());
    if (banks.isEmpty()) {
      // No bank, no card: the form reports it itself.
      EXPECT_TRUE(form->inputs.isEmpty());
    } else {
      EXPECT_EQ(form->inputs.value("bankAccountNumber"), "6222020000001234");
      EXPECT_EQ(form->inputs.value("bankCode"), "ICBC");
      EXPECT_EQ(form->inputs.value("bankType"), "DEBIT_CARD");
      EXPECT_EQ(form->inputs.value("singlelimit"), "5000");
      EXPECT_EQ(form->inputs.value("dailylimit"), "20000");
    }
    // Back to the verification, so the next onForgetPwd starts from it.
    VXPayEngine::sharedEngine().VXNav()->popViewController(false);
    advance(0.1);
  }
}

}  // namespace

#include "CashierScreensTest.moc"
