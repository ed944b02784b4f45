/*
 * Tests the add-bank-card form: first the static checkInput order and the sentValidity swap, then
 * the screen itself. The screen is opened through openForm or by storyboard name, filled,
 * submitted and followed to the verification screen. Screen tests read the forms the sandbox
 * gateway received, the HUD status and the verification screen's recorded inputs. One test also
 * checks that after cancel no card detail remains in the fields, the captured log lines or any
 * file under the app root.
 */
#include <QDirIterator>
#include <QLineEdit>

#include "CardScreensTestSupport.h"
#include "payplugin/screens/VXPaymentViewController.h"
#include "platform/ui/Pasteboard.h"

namespace {

using Input = VXAddBankCardViewController::Input;

TEST(CardFormChecks, TheFirstFailingCheckInTheFormsOrderSpeaks) {
  // The debit input leaves validity and CVV empty. credit copies it and fills those two, so each
  // case differs from a complete card by the change it names.
  const Input debit{"张三", "110101199001012345", "13800138001", "",    "",
                    false,  "6222021111111111",   "DEBIT_CARD",  "ICBC"};
  Input credit = debit;
  credit.credit = true;
  credit.bankType = "CREDIT_CARD";
  credit.validityDate = "1228";
  credit.cvv = "123";
  // with takes its Input by value, applies one change and returns the copy, so debit and credit
  // stay intact for the later cases.
  auto with = [](Input in, auto change) {
    change(in);
    return in;
  };
  // Cases with several faults show which check speaks first: name, then ID, then mobile, then
  // CVN2, then validity. An empty message means every check passes. The CVN2 and validity checks
  // run only for credit, so a one-character CVV passes on a debit card. On a credit card, CVVs of
  // 3 and 4 characters pass and one of 2 fails. A mobile of 11 characters containing a letter
  // fails. A missing bank code and a missing card number give the same message.
  const struct {
    const char* name;
    Input input;
    QString message;
  } cases[] = {
      {"a complete debit card", debit, ""},
      {"a complete credit card", credit, ""},
      {"everything empty", with(debit, [](Input& i) { i = Input{}; }), "姓名不能为空"},
      {"no ID, no mobile", with(debit, [](Input& i) { i.certNo = i.mobile = ""; }),
       "身份证不能为空"},
      {"an ID of 16", with(debit, [](Input& i) { i.certNo = "1101011990010123"; }),
       "请正确输入身份证号"},
      {"no mobile, bad CVN2", with(credit, [](Input& i) { i.mobile = i.cvv = ""; }),
       "预留手机号不能为空"},
      {"a mobile of 10", with(debit, [](Input& i) { i.mobile = "1380013800"; }),
       "请正确输入手机号"},
      {"CVN2 of 2 before a bad validity",
       with(credit, [](Input& i) { i.cvv = "12", i.validityDate = "1"; }), "信用卡CVN2格式不对"},
      {"CVN2 of 4 passes", with(credit, [](Input& i) { i.cvv = "1234"; }), ""},
      {"validity of 3", with(credit, [](Input& i) { i.validityDate = "122"; }),
       "信用卡有效期格式不对"},
      {"a debit card skips the credit checks", with(debit, [](Input& i) { i.cvv = "1"; }), ""},
      {"11 characters with a letter", with(credit, [](Input& i) { i.mobile = "1380013800a"; }),
       "请正确输入手机号"},
      {"no bank code", with(debit, [](Input& i) { i.bankCode = ""; }), "数据异常"},
      {"no card number", with(debit, [](Input& i) { i.bankAccountNumber = ""; }), "数据异常"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VXAddBankCardViewController::checkInput(c.input), c.message) << c.name;
}

TEST(CardFormChecks, TheValidityGoesWithItsHalvesSwapped) {
  // Swaps the two-character halves: 0826 becomes 2608 and 1228 becomes 2812. Empty and
  // three-character strings come back unchanged.
  EXPECT_EQ(VXAddBankCardViewController::sentValidity("0826"), "2608");
  EXPECT_EQ(VXAddBankCardViewController::sentValidity("1228"), "2812");
  EXPECT_EQ(VXAddBankCardViewController::sentValidity(""), "");
  EXPECT_EQ(VXAddBankCardViewController::sentValidity("082"), "082");
}

using CardFormTest = CardScreensTest;

// Sets all five fields, using empty defaults where none are given, so a later fill replaces every
// earlier value.
void fill(VXAddBankCardViewController* form, const QString& name, const QString& id,
          const QString& mobile, const QString& validity = {}, const QString& cvv = {}) {
  form->fieldName()->setText(name);
  form->fieldID()->setText(id);
  form->fieldMobile()->setText(mobile);
  form->fieldValidDate()->setText(validity);
  form->fieldCVV()->setText(cvv);
}

TEST_F(CardFormTest, AValidatedCreditCardOpensTheVerificationWithItsDetails) {
  LogCapture log;
  VXAddBankCardViewController* form = openForm("6225883333333333");
  ASSERT_TRUE(form);
  // For this credit card, viewUp (the credit block) is shown.
  EXPECT_FALSE(form->viewUp()->isHidden());
  save("card_form_credit");
  fill(form, "王五", "110101199001014567", "13800138003", "1228", "123");
  // The first tap submits and disables the button. The second tap must not send another request,
  // as the single validateBankCard form below confirms.
  Touch::tap(form->nextBtn());
  EXPECT_FALSE(form->nextBtn()->isEnabled());
  Touch::tap(form->nextBtn());
  auto* verify = waitFor<VerifyRecorder>();
  ASSERT_TRUE(verify);
  const QList<QVariantMap> sent = gatewayForms("validateBankCard");
  ASSERT_EQ(sent.size(), 1);
  // validDate is sent swapped, 1228 as 2812, the same value sentValidity gives. The verification
  // screen gets the swapped value too.
  EXPECT_EQ(sent.first().value("validDate"), "2812");
  EXPECT_EQ(sent.first().value("cvv2"), "123");
  EXPECT_EQ(sent.first().value("tradeNo"), "T300");
  const QVariantMap expected{{"sendMobile", "13800138003"}, {"bankAccountNo", "6225883333333333"},
                             {"bankAccountName", "王五"},   {"certNo", "110101199001014567"},
                             {"cardType", "CREDIT_CARD"},   {"bankCode", "CMB"},
                             {"validityDate", "2812"},      {"cvv", "123"}};
  EXPECT_EQ(verify->inputs, expected);
  // Covered, the form keeps its fields; back there they are as they were.
  EXPECT_EQ(form->fieldCVV()->text(), "123");
  VXPayEngine::sharedEngine().VXNav()->popViewController(true);
  advance(0.5);
  EXPECT_EQ(form->fieldID()->text(), "110101199001014567");
  // Back on the form, next is enabled again.
  EXPECT_TRUE(form->nextBtn()->isEnabled());

  // The window closes: nothing of the card stays in the fields, and nothing
  // of it was logged or written to the app's files.
  QPointer<TextField> cvv(form->fieldCVV());
  VXPayEngine::sharedEngine().doCancel();
  advance(1.0);
  EXPECT_TRUE(!cvv || cvv->text().isEmpty());
  ASSERT_FALSE(log.lines.isEmpty());  // the capture works
  // The validity is searched both as typed and as sent, along with the grouped start of the card
  // number.
  const QStringList secrets{"6225883333333333", "110101199001014567", "2812", "1228", "6225 8833"};
  for (const QString& line : log.lines)
    for (const QString& secret : secrets)
      EXPECT_FALSE(line.contains(secret)) << line.toStdString();
  // Every file under the app root is read whole and searched for the UTF-8 bytes of each secret.
  QDirIterator files(TestEnv::appRoot(), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    for (const QString& secret : secrets)
      EXPECT_FALSE(data.contains(secret.toUtf8())) << file.fileName().toStdString();
  }
}

TEST_F(CardFormTest, ADebitCardNeedsNoValidityAndARefusalStaysForCorrection) {
  VXAddBankCardViewController* form = openForm("6222021111111111");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->viewUp()->isHidden());
  EXPECT_EQ(form->viewdown()->frame().y(),
            form->viewUp()->frame().y() + 10);  // moved up by the credit block
  // The scroll content ends 5 below viewdown, so the hidden block leaves no space.
  EXPECT_EQ(form->scrollView()->contentSize().height(), form->viewdown()->frame().bottom() + 5);
  EXPECT_DOUBLE_EQ(form->imgIconView()->transform().m12(), 1.0);  // a quarter turn
  save("card_form_debit");

  // An empty form stops at the first check, the name.
  Touch::tap(form->nextBtn());
  EXPECT_EQ(ProgressHUD::status(), "姓名不能为空");
  fill(form, "李雷", "110101199001012345", "13800138001");
  Touch::tap(form->nextBtn());
  // The sandbox refuses this name for the card. The form stays on top with next enabled so the
  // user can correct it.
  ASSERT_TRUE(runUntil([&] { return ProgressHUD::status() == "持卡人姓名与银行预留信息不符"; }));
  EXPECT_EQ(topScreen(), form);
  EXPECT_TRUE(form->nextBtn()->isEnabled());
  const QList<QVariantMap> sent = gatewayForms("validateBankCard");
  ASSERT_EQ(sent.size(), 1);
  // A debit submission carries neither validDate nor cvv2.
  EXPECT_FALSE(sent.first().contains("validDate"));
  EXPECT_FALSE(sent.first().contains("cvv2"));

  // With the name the sandbox accepts, the same form reaches the verification with an empty
  // validity and the debit card type.
  fill(form, "张三", "110101199001012345", "13800138001");
  Touch::tap(form->nextBtn());
  auto* verify = waitFor<VerifyRecorder>();
  ASSERT_TRUE(verify);
  EXPECT_EQ(verify->inputs.value("validityDate"), "");
  EXPECT_EQ(verify->inputs.value("cardType"), "DEBIT_CARD");
}

TEST_F(CardFormTest, TheMobileClosesTheKeyboardAtItsEleventhDigit) {
  VXAddBankCardViewController* form = openForm("6222021111111111");
  ASSERT_TRUE(form);
  form->fieldMobile()->becomeFirstResponder();
  ASSERT_TRUE(form->fieldMobile()->isFirstResponder());
  Pasteboard::setString("138 0013 800");
  form->fieldMobile()->lineEdit()->paste();
  // The blanks are dropped and 10 digits kept. With fewer than 11, the field keeps focus.
  EXPECT_EQ(form->fieldMobile()->text(), "1380013800");
  EXPECT_TRUE(form->fieldMobile()->isFirstResponder());
  Pasteboard::setString("19");  // typing past 11 changes nothing
  form->fieldMobile()->lineEdit()->paste();
  // Only one of the two pasted digits fits. The eleventh digit ends the field's first-responder
  // status.
  EXPECT_EQ(form->fieldMobile()->text(), "13800138001");
  EXPECT_FALSE(form->fieldMobile()->isFirstResponder());
}

TEST_F(CardFormTest, WithoutACardTheFormOpensAndReportsIt) {
  ASSERT_TRUE(openCheck());
  // Opened by name with an empty card, as the bound-card verification may.
  ViewController* screen =
      Storyboard::instantiate(PayPluginScreens::kStoryboard, PayPluginScreens::kAddBankCardScreen);
  // setInputs is called by name with an empty map, so the form has no card from the start.
  ASSERT_TRUE(QMetaObject::invokeMethod(screen, "setInputs", Q_ARG(QVariantMap, QVariantMap{})));
  VXPayEngine::sharedEngine().VXNav()->pushViewController(screen, true);
  auto* form = waitFor<VXAddBankCardViewController>();
  ASSERT_TRUE(form);
  EXPECT_EQ(ProgressHUD::status(), "数据异常!");
  // The masked number is ** followed by the card's last four digits, none here.
  EXPECT_EQ(form->lbbankNo()->text(), "**");
  fill(form, "张三", "110101199001012345", "13800138001", "1228", "123");
  Touch::tap(form->nextBtn());
  EXPECT_EQ(ProgressHUD::status(), "数据异常");
  // The filled form is refused locally: no validateBankCard request reaches the gateway.
  EXPECT_TRUE(gatewayForms("validateBankCard").isEmpty());
}

TEST_F(CardFormTest, TheCardCanBeHandedOverByName) {
  ASSERT_TRUE(openCheck());
  ViewController* screen =
      Storyboard::instantiate(PayPluginScreens::kStoryboard, PayPluginScreens::kAddBankCardScreen);
  ASSERT_TRUE(QMetaObject::invokeMethod(
      screen, "setInputs",
      Q_ARG(QVariantMap, (QVariantMap{{"bankAccountNumber", "6222020000001234"},
                                      {"bankName", "工商银行"},
                                      {"bankCode", "ICBC"},
                                      {"bankType", "DEBIT_CARD"},
                                      {"singlelimit", "5万"},
                                      {"dailylimit", "5万"}}))));
  VXPayEngine::sharedEngine().VXNav()->pushViewController(screen, true);
  auto* form = waitFor<VXAddBankCardViewController>();
  ASSERT_TRUE(form);
  // The bank name and the word for its card type are joined with two blanks; bankType DEBIT_CARD
  // shows as the debit word.
  EXPECT_EQ(form->lbBankCard()->text(), "工商银行  储蓄卡");
  EXPECT_EQ(form->lbbankNo()->text(), "**1234");
  EXPECT_TRUE(form->viewUp()->isHidden());
  // The agreement page opens over the form and back returns to it.
  Touch::tap(form->btPayment());
  // btPayment opens VXPaymentViewController over the form; its leftButtonPress pops back to the
  // form.
  ASSERT_TRUE(waitFor<VXPaymentViewController>());
  static_cast<VXPaymentViewController*>(topScreen())->leftButtonPress();
  advance(0.5);
  EXPECT_EQ(topScreen(), form);
}

}  // namespace
