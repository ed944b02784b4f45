/*
 * Tests of the card-check screen of the pay plugin and the bank list it opens, driven by taps
 * against the sandbox's scripted gateway. Tapping next sends one querySupportBank request with the
 * typed number. A usable answer pushes the add-card form filled from the returned bank. An empty
 * number, an unknown one or a malformed bank list keeps the check screen with its error tip. The
 * bank list screen asks the gateway for the supported banks, draws a legend and rows, and keeps
 * the icons in a file cache. Back either asks whether to leave the payment or simply pops,
 * depending on what lies underneath.
 */
#include "CardScreensTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "core/ui/FLAlertView.h"
#include "payplugin/screens/VXSupportBankCardViewController.h"
#include "payplugin/screens/VXSupportBankCell.h"
#include "platform/ui/ImageView.h"

namespace {

using CardCheckTest = CardScreensTest;

TEST_F(CardCheckTest, ARecognisedNumberOpensTheFormWithItsBank) {
  VXCheckBankCardViewController* check = openCheck();
  ASSERT_TRUE(check);
  EXPECT_EQ(check->summary()->lbAmount()->text(), "￥1.00");
  check->cardNoField()->setText("6225883333333333");
  Touch::tap(check->nextBtn());
  // The second tap comes while the button is disabled, so it must not send a second request; the
  // assertion below counts exactly one.
  EXPECT_FALSE(check->nextBtn()->isEnabled());  // until the gateway answers
  Touch::tap(check->nextBtn());
  auto* form = waitFor<VXAddBankCardViewController>();
  ASSERT_TRUE(form);
  // The button is enabled again once the answer has arrived and the form has been pushed.
  EXPECT_TRUE(check->nextBtn()->isEnabled());
  const QList<QVariantMap> asked = gatewayForms("querySupportBank");
  ASSERT_EQ(asked.size(), 1);  // one tap, one request
  EXPECT_EQ(asked.first().value("bankAccountNo"), "6225883333333333");
  ASSERT_TRUE(form->myBankCard());
  EXPECT_EQ(form->myBankCard()->bankAccountNumber, "6225883333333333");
  EXPECT_EQ(form->myBankCard()->bankCode, "CMB");
  EXPECT_EQ(form->myBankCard()->bankType, "CREDIT_CARD");
  EXPECT_EQ(form->lbBankCard()->text(), "招商银行  信用卡");
  // Only the last four digits are shown: 6225883333333333 gives "**3333".
  EXPECT_EQ(form->lbbankNo()->text(), "**3333");
  EXPECT_EQ(form->lbLimit()->text(), "提示:\n1、单笔限额1万元，每日限额1万元");
  // Three screens: the start screen, the check screen and the form on top of them.
  EXPECT_EQ(VXPayEngine::sharedEngine().VXNav()->viewControllers().size(), 3);
  // Covered by the form, the check keeps its number.
  EXPECT_EQ(check->cardNoField()->text(), "6225 8833 3333 3333");
}

TEST_F(CardCheckTest, AnEmptyOrUnknownNumberStaysForCorrection) {
  VXCheckBankCardViewController* check = openCheck();
  ASSERT_TRUE(check);
  Touch::tap(check->nextBtn());
  // An empty field is refused locally, with only the HUD message; no gateway request goes out, as
  // checked below.
  EXPECT_EQ(ProgressHUD::status(), "请输入有效的银行卡号");
  // The plugin's short messages stay 3 s, whatever their length.
  advance(VXPayEngine::kAlertSeconds - 0.1);
  EXPECT_TRUE(ProgressHUD::isVisible());
  advance(0.2);
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_TRUE(gatewayForms("querySupportBank").isEmpty());
  EXPECT_TRUE(check->errorTipLb()->isHidden());

  // Each of these replies reports success, yet none yields a usable bank object, so each must end
  // like an unknown prefix.
  const HttpResponse notObjects{
      200, "application/json",
      R"({"resultCode":"EXECUTE_SUCCESS","resultMessage":"","banks":["ICBC"]})", false};
  const HttpResponse noBanks{200, "application/json",
                             R"({"resultCode":"EXECUTE_SUCCESS","resultMessage":"","banks":[]})",
                             false};
  const HttpResponse banksNotList{
      200, "application/json",
      R"({"resultCode":"EXECUTE_SUCCESS","resultMessage":"","banks":{"bankName":"x"}})", false};
  const struct {
    const char* name;
    std::optional<HttpResponse> reply;
  } cases[] = {{"unknown prefix", {}},
               {"banks not objects", notObjects},
               {"banks empty", noBanks},
               {"banks not a list", banksNotList}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the scripts keeps one case's reply from carrying into the next; with no script the
    // sandbox's own gateway answers for the unknown prefix.
    server->clearScripts();
    if (c.reply) server->script("/gateway", *c.reply);
    check->cardNoField()->setText("9999888877776666");
    Touch::tap(check->nextBtn());
    // The answer arrives asynchronously, so the test waits for the error tip rather than checking
    // it straight away.
    ASSERT_TRUE(runUntil([&] { return !check->errorTipLb()->isHidden(); }));
    EXPECT_EQ(topScreen(), check);
    // The kept number is shown grouped in fours.
    EXPECT_EQ(check->cardNoField()->text(), "9999 8888 7777 6666");
    // The button must be usable again after each failure, or the next case's tap would send
    // nothing.
    EXPECT_TRUE(check->nextBtn()->isEnabled());
  }
  save("card_check_error_tip");
}

TEST_F(CardCheckTest, BackLeavesThePaymentOnlyFromTheFirstScreen) {
  VXCheckBankCardViewController* check = openCheck();
  ASSERT_TRUE(check);
  // Start screen and this one: back asks whether to leave.
  check->leftButtonPress();
  ASSERT_EQ(FLAlertView::alertsOnScreen().size(), 1);
  ASSERT_TRUE(Settle::settle());
  // Cancelling keeps the payment open, and no result is reported to the host.
  Touch::tap(FLAlertView::alertsOnScreen().first()->buttons().at(0));  // "取消"
  advance(0.5);
  EXPECT_EQ(topScreen(), check);
  EXPECT_FALSE(VXPayEngine::sharedEngine().hasResult());

  // Pushed over another screen (the cashier's "other card"): back goes back.
  NavigationController* nav = VXPayEngine::sharedEngine().VXNav();
  // A second check screen pushed over the first plays the cashier's other-card path, where back
  // pops without an alert.
  auto* second = new VXCheckBankCardViewController;
  nav->pushViewController(second, true);
  advance(0.5);
  second->cardNoField()->setText("6222 0200");
  // The QPointers go null if the popped screen is deleted, so the number check passes whether the
  // field was destroyed or merely emptied.
  QPointer<VXCheckBankCardViewController> gone(second);
  QPointer<VXCardNumberField> field(second->cardNoField());
  second->leftButtonPress();
  advance(0.5);
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  EXPECT_EQ(topScreen(), check);
  // The screen that went took its number with it.
  EXPECT_TRUE(!field || field->text().isEmpty());

  check->leftButtonPress();
  ASSERT_EQ(FLAlertView::alertsOnScreen().size(), 1);
  ASSERT_TRUE(Settle::settle());
  // Confirming leaves the payment: the host gets exactly one result, with code 300.
  Touch::tap(FLAlertView::alertsOnScreen().first()->buttons().at(1));  // "确定"
  advance(1.0);
  ASSERT_EQ(host->results.size(), 1);
  EXPECT_EQ(host->code(), 300);
}

TEST_F(CardCheckTest, TheLegendShowsTheCardTypesOfTheList) {
  // bank builds one list entry, and list wraps a set of entries in a successful gateway reply.
  auto bank = [](const char* name, const char* type) {
    return QVariantMap{{"bankName", name},         {"bankCode", "X"},         {"cardType", type},
                       {"singleMaxAmount", "1万"}, {"dailyMaxAmount", "2万"}, {"smallIcon", ""}};
  };
  auto list = [](const QVariantList& banks) {
    return HttpResponse{
        200, "application/json",
        QJsonDocument(QJsonObject::fromVariantMap({{"resultCode", "EXECUTE_SUCCESS"},
                                                   {"resultMessage", "查询成功"},
                                                   {"banks", banks}}))
            .toJson(),
        false};
  };
  // In these cases, a list with both kinds gives two tagged entries at x 40 and 220, while a
  // single kind gives one at 130; an empty list shows tag 102 at 130.
  const struct {
    const char* name;
    QVariantList banks;
    QList<std::pair<int, double>> entries;  // tag, x
    QStringList order;
  } cases[] = {
      {"both kinds",
       {bank("c1", "CREDIT_CARD"), bank("d1", "DEBIT_CARD"), bank("c2", "CREDIT_CARD"),
        bank("d2", "DEBIT_CARD")},
       {{101, 40}, {102, 220}},
       {"d1", "d2", "c1", "c2"}},
      {"debit only", {bank("d1", "DEBIT_CARD")}, {{101, 130}}, {"d1"}},
      {"credit only", {bank("c1", "CREDIT_CARD")}, {{102, 130}}, {"c1"}},
      {"empty", {}, {{102, 130}}, {}},
  };
  VXCheckBankCardViewController* check = openCheck();
  ASSERT_TRUE(check);
  // Each case reopens the list from the check screen, which back at the end of the loop returns
  // to.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->script("/gateway", list(c.banks));
    Touch::tap(check->supportBankBtn());
    auto* banks = waitFor<VXSupportBankCardViewController>();
    ASSERT_TRUE(banks);
    ASSERT_TRUE(runUntil([&] { return banks->legend() != nullptr; }));
    QList<std::pair<int, double>> entries;
    // Only subviews with a nonzero tag count as legend entries.
    for (View* v : banks->legend()->subviews())
      if (v->tag()) entries << std::pair{v->tag(), v->frame().x()};
    EXPECT_EQ(entries, c.entries);
    QStringList order;
    for (const auto& b : banks->datas())
      order << b.bankName;
    // Debit banks come before credit banks, each group keeping the order in which the gateway
    // listed it.
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(banks->table()->numberOfRows(0), c.order.size());
    banks->leftButtonPress();
    advance(0.5);
    EXPECT_EQ(topScreen(), check);
  }
}

TEST_F(CardCheckTest, TheBankListShowsRowsWithLimitsAndCachedIcons) {
  VXCheckBankCardViewController* check = openCheck();
  ASSERT_TRUE(check);
  Touch::tap(check->supportBankBtn());
  auto* banks = waitFor<VXSupportBankCardViewController>();
  ASSERT_TRUE(banks);
  ASSERT_TRUE(runUntil([&] { return !banks->datas().isEmpty(); }));
  const QList<QVariantMap> asked = gatewayForms("querySupportBank");
  ASSERT_EQ(asked.size(), 1);
  // The list request carries the image version the plugin asks for.
  EXPECT_EQ(asked.first().value("imageVersion"), "1.1");
  auto* first = static_cast<VXSupportBankCell*>(banks->table()->cellForRow({0, 0}));
  ASSERT_TRUE(first);
  EXPECT_EQ(banks->table()->rectForRow({0, 0}).height(), 55);
  EXPECT_EQ(first->nameLabel()->text(), "工商银行");
  EXPECT_EQ(first->singleLimitLabel()->text(), "笔限5万");
  EXPECT_EQ(first->dailyLimitLabel()->text(), "日限5万");
  EXPECT_EQ(banks->datas().last().cardType, "CREDIT_CARD");
  // The icons come from the sandbox once, then from the plugin's file cache.
  ASSERT_TRUE(runUntil([&] { return !first->icon()->image().isNull(); }));
  // The cache path is derived from the icon's address, so the file exists once the first load has
  // finished.
  const QString address = banks->datas().first().smallIcon;
  EXPECT_TRUE(QFile::exists(VXTaskManager::iconCachePath(address)));
  auto iconRequests = [&] {
    int n = 0;
    for (const auto& r : server->received())
      if (r.path.startsWith("/images/bank_")) ++n;
    return n;
  };
  // Every icon fetch must be over before the requests are counted, or a late fetch would raise the
  // count after fetched is taken.
  advance(1.0);
  // Every icon asked for has come (none is asked for later).
  ASSERT_TRUE(Settle::settle());
  save("bank_list");
  const int fetched = iconRequests();
  banks->leftButtonPress();
  advance(0.5);
  Touch::tap(check->supportBankBtn());
  banks = waitFor<VXSupportBankCardViewController>();
  ASSERT_TRUE(banks);
  ASSERT_TRUE(runUntil([&] { return !banks->datas().isEmpty(); }));
  auto* again = static_cast<VXSupportBankCell*>(banks->table()->cellForRow({0, 0}));
  ASSERT_TRUE(again);
  // The reopened list fills its first icon from the cached file, and the request count stays where
  // it was.
  EXPECT_FALSE(again->icon()->image().isNull());  // at once, from the file
  EXPECT_EQ(iconRequests(), fetched);
}

TEST_F(CardCheckTest, AFailedBankListShowsTheGatewaysText) {
  VXCheckBankCardViewController* check = openCheck();
  ASSERT_TRUE(check);
  // The gateway replies with HTTP 200 but a failing resultCode; its resultMessage is what the HUD
  // must show, and the list stays empty.
  server->script("/gateway",
                 HttpResponse{200, "application/json",
                              R"({"resultCode":"SYSTEM_BUSY","resultMessage":"系统繁忙"})", false});
  Touch::tap(check->supportBankBtn());
  auto* banks = waitFor<VXSupportBankCardViewController>();
  ASSERT_TRUE(banks);
  ASSERT_TRUE(runUntil([&] { return ProgressHUD::status() == "系统繁忙"; }));
  EXPECT_TRUE(banks->datas().isEmpty());
}

}  // namespace
