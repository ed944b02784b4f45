/*
 * Tests the prize purchase flow against a sandbox server. It covers the cent-based money helpers,
 * the count stepper and its limits, and how each pay mode picks a request path and parameters. It
 * also covers the pay-method sheet, the plugin start, how payment results turn into alerts,
 * notifications and the pool badge, and the way back to the prize pool. Most tests open a screen
 * with openPurchase(mode, record), call makeSureToPay, then wait for the recorded request or
 * alert. server->script fixes the reply for each path, and clearReceived and posts.clear reset
 * what each loop iteration inspects.
 */
#include <gtest/gtest.h>

#include "PrizeBuyingTestSupport.h"
#include "core/model/FLNotificationNames.h"
#include "payments/PrizeAmountLabel.h"
#include "payments/PrizeMoney.h"
#include "payments/VexaPayPluginKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Storyboard.h"

namespace {

// The notification names are held as QString so they compare directly with posted Notification
// names.
const QString kPool = QString::fromLatin1(kFLNotificationForUserPoolUpdate);
const QString kInfo = QString::fromLatin1(kFLNotificationForUserInfoChanged);
const QString kList = QString::fromLatin1(FLLiteralNotifications::kPrizeListNeedUpdate);
const QString kSell = QString::fromLatin1(FLLiteralNotifications::kUpdateSellInfoList);
// Request paths that the tests script replies for and wait on.
const QString kCreateOrder = QStringLiteral("/wlp/alipay/createOrder.do");
const QString kShopOrder = QStringLiteral("/wlp/modeal_618/createShopPrizeOrder.do");
const QString kPrizeOrder = QStringLiteral("/wlp/mouserprize_618/createPrizeOrder.do");
const QString kBuyPrize = QStringLiteral("/wlp/modeal_618/buyPrize.do");
const QString kBuyAdPrize = QStringLiteral("/wlp/modeal_618/buyExchangePrize.do");

// Returns a marker text when no request was recorded, so a failed wait shows up as a readable
// mismatch instead of a bad access.
QString param(const std::optional<HttpRequest>& r, const char* key) {
  return r ? r->params.value(key).toString() : QStringLiteral("<no request>");
}

HttpResponse paidOrder() {
  return SandboxServer::success(QVariantMap{{"orderId", "FL1"}, {"status", 1}}, "奖金已支付");
}
// An invalid trade leaves tradepayid out of the reply entirely, which differs from an empty
// string; both cases are tested.
HttpResponse tradeReply(const QVariant& trade) {
  QVariantMap data{{"orderid", "60001"}};
  if (trade.isValid()) data.insert("tradepayid", trade);
  return SandboxServer::success(data, "订单已创建");
}

}  // namespace

// centsFromYuan accepts at most two decimals and surrounding spaces, so "99.5" gives 9950 and "
// 0.05 " gives 5. Empty, negative, three-decimal, exponent and letter texts give nullopt.
TEST(PrizeMoneyTest, YuanTextsAndTheBalanceSplitInCents) {
  struct Parse {
    const char* text;
    std::optional<qint64> cents;
  };
  for (const Parse& p : QList<Parse>{{"99", 9900},
                                     {"99.5", 9950},
                                     {" 0.05 ", 5},
                                     {"15.00", 1500},
                                     {"0", 0},
                                     {"", std::nullopt},
                                     {"-1", std::nullopt},
                                     {"1.005", std::nullopt},
                                     {"1e3", std::nullopt},
                                     {"abc", std::nullopt}}) {
    SCOPED_TRACE(p.text);
    EXPECT_EQ(PrizeMoney::centsFromYuan(p.text), p.cents);
  }
  EXPECT_EQ(PrizeMoney::yuanText(3000), "30.00");
  EXPECT_EQ(PrizeMoney::yuanText(5), "0.05");
  // wholeNumber yields 0 for any text that is not all digits, including empty text.
  EXPECT_EQ(PrizeMoney::wholeNumber("12"), 12);
  EXPECT_EQ(PrizeMoney::wholeNumber("12abc"), 0);
  EXPECT_EQ(PrizeMoney::wholeNumber(""), 0);

  struct Split {
    qint64 total;
    const char* balance;
    bool has;
    const char* fromBalance;
    const char* toPay;
  };
  // splitBalance takes the total in cents. With 3000 and a balance of "100", the balance pays the
  // capped 30.00 and 0.00 is left. With "10", the balance text stays "10" as given and 20.00 is
  // left. A balance that does not parse gives hasBalance false, an empty from-balance text and the
  // whole total to pay.
  for (const Split& s : QList<Split>{{3000, "100", true, "30.00", "0.00"},
                                     {3000, "10", true, "10", "20.00"},
                                     {2000, "50", true, "20.00", "0.00"},
                                     {2000, "5", true, "5", "15.00"},
                                     {2000, "20.00", true, "20.00", "0.00"},
                                     {2000, "", false, "", "20.00"},
                                     {2000, "n/a", false, "", "20.00"}}) {
    SCOPED_TRACE(s.balance);
    const PrizeMoney::BalanceSplit split = PrizeMoney::splitBalance(s.total, s.balance);
    EXPECT_EQ(split.hasBalance, s.has);
    EXPECT_EQ(split.fromBalanceText, QString(s.fromBalance));
    EXPECT_EQ(split.toPayText, QString(s.toPay));
  }
}

// The count is clamped to 1..3 from maxexcount, and the price sum is the count times 100 points,
// so asking 7 gives 3 and a sum of 300. The stepper buttons update only after the main queue
// drains.
TEST_F(PrizeBuyingTest, CountClampsWithQueuedEnabling) {
  QVariantMap fields = officialPrize();
  fields.insert("maxexcount", "3");
  fields.insert("points", "100");
  PrizePayTableViewController* s = openPurchase(0, fields, "10011");
  EXPECT_EQ(s->prizeNum(), 1);
  EXPECT_FALSE(s->deletePrizeBtn()->isEnabled());
  EXPECT_TRUE(s->addPrizeBtn()->isEnabled());
  EXPECT_EQ(s->quotaLabel()->text(), "限兑:3个");
  struct Case {
    int asked, count;
    bool minus, plus;
  };
  for (const Case& c : QList<Case>{
           {2, 2, true, true}, {3, 3, true, false}, {7, 3, true, false}, {0, 1, false, true}}) {
    SCOPED_TRACE(c.asked);
    // Resetting to 2 and draining first starts each case with both buttons on and nothing queued.
    s->setPrizeNum(2);
    MainQueue::main().drain();
    const bool minusBefore = s->deletePrizeBtn()->isEnabled();
    s->setPrizeNum(c.asked);
    EXPECT_EQ(s->prizeNum(), c.count);
    EXPECT_EQ(s->prizeNumLabel()->text(), QString::number(c.count));
    EXPECT_EQ(s->priceSumLabel()->text(), QString::number(c.count * 100));
    // The buttons follow after the current pass.
    EXPECT_EQ(s->deletePrizeBtn()->isEnabled(), minusBefore);
    MainQueue::main().drain();
    EXPECT_EQ(s->deletePrizeBtn()->isEnabled(), c.minus);
    EXPECT_EQ(s->addPrizeBtn()->isEnabled(), c.plus);
  }
  // From the count of 1 left by the last case, two adds reach the cap of 3 and a delete drops it
  // to 2.
  s->addPrizeAction();
  s->addPrizeAction();
  EXPECT_EQ(s->prizeNum(), 3);
  s->deletePrizeAction();
  EXPECT_EQ(s->prizeNum(), 2);
}

TEST_F(PrizeBuyingTest, QuotaOneUnitAndTheSoldOutAlert) {
  // No quota in the record: "限兑:1个", one unit, no stepper.
  QVariantMap fields = officialPrize();
  fields.remove("maxexcount");
  PrizePayTableViewController* s = openPurchase(0, fields);
  EXPECT_EQ(s->quotaLabel()->text(), "限兑:1个");
  EXPECT_EQ(s->prizeNumMax(), 1);
  EXPECT_TRUE(s->addPrizeBtn()->isHidden());
  EXPECT_TRUE(s->deletePrizeBtn()->isHidden());

  // The official coin purchase charges one unit whatever the quota.
  fields.insert("maxexcount", "5");
  s = openPurchase(2, fields);
  s->setPrizeNum(4);
  EXPECT_EQ(s->prizeNum(), 1);
  EXPECT_EQ(s->priceSumLabel()->text(), "1000");

  // A money stock of 0: count 0, both buttons off, the alert goes back.
  fields.insert("rmbcount", "0");
  s = openPurchase(1, fields);
  EXPECT_EQ(s->prizeNum(), 0);
  EXPECT_FALSE(s->addPrizeBtn()->isEnabled());
  EXPECT_FALSE(s->deletePrizeBtn()->isEnabled());
  EXPECT_EQ(alertText(), PrizePayTableViewController::kSoldOutText);
  pressAlert(0);
  EXPECT_EQ(nav->topViewController(), root);

  // A coin stock that does not read counts as none.
  fields.insert("excount", "lots");
  openPurchase(0, fields);
  EXPECT_EQ(alertText(), PrizePayTableViewController::kSoldOutText);
}

// Modes 1 and 3 are money modes, showing 元 and no quota label; modes 0 and 2 show coins. In mode 0
// the money price line appears for 20.00 but not for 0.5 or a missing price, and in mode 3 it
// appears for 1.
TEST_F(PrizeBuyingTest, PriceLinesAndUnitsByMode) {
  struct Case {
    int mode;
    QVariant rmbprice;
    bool rmbLine;
    const char* unit;
  };
  for (const Case& c : QList<Case>{{0, "20.00", true, "摇币"},
                                   {0, "0.5", false, "摇币"},
                                   {1, "0.5", false, "元"},
                                   {0, QVariant(), false, "摇币"},
                                   {3, "1", true, "元"}}) {
    SCOPED_TRACE(c.mode);
    QVariantMap fields = officialPrize();
    fields.remove("rmbprice");
    if (c.rmbprice.isValid()) fields.insert("rmbprice", c.rmbprice);
    PrizePayTableViewController* s = openPurchase(c.mode, fields);
    // Clears any alert left by opening, so the next case starts without one.
    dismissAlerts();
    EXPECT_EQ(!s->prizeRMBPriceLabel()->isHidden(), c.rmbLine);
    if (c.rmbLine) {
      EXPECT_EQ(s->prizeRMBPriceLabel()->text(), "￥" + c.rmbprice.toString() + "元");
    }
    EXPECT_EQ(s->prizeUnitLabel()->text(), c.unit);
    EXPECT_EQ(s->priceSumUnitLabel()->text(), c.unit);
    EXPECT_EQ(s->quotaLabel() == nullptr, s->isMoneyMode());
  }
}

// In mode 1 the balance rows appear only when the balance parses, and using the balance shows the
// amount still to pay. For example, 15.00 × 2 = 30.00, which a balance of 100 covers, giving
// 30.00元 from balance and 0.00元 to pay. Full cover sends createOrder at once with isreduce 1;
// otherwise the pay-method sheet opens.
TEST_F(PrizeBuyingTest, BalanceRowsDecideBetweenOrderAndSheet) {
  server->script(kCreateOrder, paidOrder());
  struct Case {
    const char* balance;
    const char* unit;
    int count;
    const char* fromBalance;
    const char* toPay;
    bool orderAtOnce;
  };
  for (const Case& c : QList<Case>{{"100", "15.00", 2, "30.00元", "0.00元", true},
                                   {"10", "15.00", 2, "10元", "20.00元", false},
                                   {"50", "20", 1, "20.00元", "0.00元", true},
                                   {"5", "20", 1, "5元", "15.00元", false},
                                   {"", "20", 1, nullptr, nullptr, false},
                                   {"abc", "20", 1, nullptr, nullptr, false}}) {
    SCOPED_TRACE(c.balance);
    server->clearReceived();
    UserInfoItem::sharedUser().setTotalbonus(c.balance);
    QVariantMap fields = officialPrize();
    fields.insert("rmbprice", c.unit);
    PrizePayTableViewController* s = openPurchase(1, fields);
    s->setPrizeNum(c.count);
    EXPECT_EQ(s->balanceBackground()->isHidden(), c.fromBalance == nullptr);
    EXPECT_TRUE(s->factPayRMBbackground()->isHidden());
    s->useBalanceAction();
    EXPECT_EQ(s->balanceUseBtn()->image().name(), "login_clause_yes");
    EXPECT_FALSE(s->factPayRMBbackground()->isHidden());
    if (c.fromBalance) {
      EXPECT_EQ(s->balanceLabel()->text(), c.fromBalance);
      EXPECT_EQ(s->factPayLabel()->text(), c.toPay);
    }
    s->makeSureToPay();
    advance(0.3);
    EXPECT_EQ(s->payModeSheet() != nullptr, !c.orderAtOnce);
    if (c.orderAtOnce) {
      ASSERT_TRUE(waitForRequest(kCreateOrder));
      EXPECT_EQ(param(lastRequest(kCreateOrder), "isreduce"), "1");
    }
    // Button 2 is the "稍后" choice, which closes the sheet without a request.
    if (ActionSheet* sheet = s->payModeSheet())
      sheet->buttonAtIndex(2)->sendActionsForControlEvents(Button::TouchUpInside);
    dismissAlerts();
    // A second tap turns the balance off, so the icon and pay row revert before the next case.
    s->useBalanceAction();
    EXPECT_EQ(s->balanceUseBtn()->image().name(), "login_clause_no");
    EXPECT_TRUE(s->factPayRMBbackground()->isHidden());
  }
}

// Coin modes 0 and 2 send their requests directly. Money modes 1 and 3 go through the sheet, where
// index 0 sends createOrder and index 1 sends createShopPrizeOrder. Mode 1 sends buytype 0, mode 3
// sends buytype 1, and mode 2 leaves buycount out.
TEST_F(PrizeBuyingTest, EachModeSendsItsRequest) {
  server->script(kCreateOrder, paidOrder());
  // A trade number of "0" finishes the shop order with the success alert instead of starting the
  // plugin.
  server->script(kShopOrder, tradeReply("0"));
  server->script(kBuyPrize, SandboxServer::success(QVariantMap{}, "购买成功"));
  server->script(kBuyAdPrize, SandboxServer::success(QVariantMap{}, "购买成功"));
  struct Case {
    int mode;
    int sheetChoice;  // -1: no sheet
    QString path;
    QVariantMap params;
  };
  // A parameter given as an invalid QVariant must be absent from the request, not merely empty.
  const QList<Case> cases{
      {0, -1, kBuyAdPrize, {{"buycount", "2"}}},
      {2, -1, kBuyPrize, {{"buytype", "0"}, {"dealpoints", "1000"}, {"buycount", QVariant()}}},
      {1,
       0,
       kCreateOrder,
       {{"buytype", "0"},
        {"buycount", "2"},
        {"orderType", "2"},
        {"productId", "9002"},
        {"price", "0"},
        {"isreduce", "0"},
        {"payid", ""},
        {"subject", "10元话费"},
        {"body", prize(officialPrize()).note()}}},
      {3, 0, kCreateOrder, {{"buytype", "1"}, {"buycount", "2"}}},
      {1, 1, kShopOrder, {{"buytype", "0"}, {"buycount", "2"}, {"isreduce", "0"}}},
      {3, 1, kShopOrder, {{"buytype", "1"}, {"buycount", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("mode %1 choice %2").arg(c.mode).arg(c.sheetChoice).toStdString());
    server->clearReceived();
    QVariantMap fields = officialPrize();
    fields.insert("maxexcount", "3");
    PrizePayTableViewController* s = openPurchase(c.mode, fields);
    s->setPrizeNum(2);
    s->makeSureToPay();
    advance(0.3);
    if (c.sheetChoice >= 0) {
      ActionSheet* sheet = s->payModeSheet();
      ASSERT_NE(sheet, nullptr);
      EXPECT_EQ(sheet->title(), "支付方式选择");
      EXPECT_EQ(sheet->buttonTitle(0), "支付宝");
      EXPECT_EQ(sheet->buttonTitle(1), "维克付");
      EXPECT_EQ(sheet->buttonTitle(2), "稍后");
      sheet->buttonAtIndex(c.sheetChoice)->sendActionsForControlEvents(Button::TouchUpInside);
    }
    ASSERT_TRUE(waitForRequest(c.path));
    const auto request = lastRequest(c.path);
    for (auto it = c.params.constBegin(); it != c.params.constEnd(); ++it) {
      SCOPED_TRACE(it.key().toStdString());
      if (it->isValid())
        EXPECT_EQ(param(request, it.key().toLatin1().constData()), it->toString());
      else
        EXPECT_FALSE(request->params.contains(it.key()));
    }
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), PrizePayFlow::kSuccessText);
    dismissAlerts();
  }
}

// Only a real trade number starts the plugin. "0" counts as bought, while a missing or empty one
// means the order failed.
TEST_F(PrizeBuyingTest, TradeNumberDecidesThePluginStart) {
  struct Case {
    QVariant trade;
    bool starts;
    const char* alert;
  };
  // Read from the same server settings the payment flow uses, so the plugin params compare against
  // that configuration.
  const QString partner = ServerSettings::shared().plainValue("payplugin", "partner_id");
  const QString signKey = ServerSettings::shared().plainValue("payplugin", "sign_key");
  for (const Case& c : QList<Case>{{"0", false, "购买成功，请到我的奖池里查看"},
                                   {QVariant(), false, "订单创建失败，请稍后再试"},
                                   {"", false, "订单创建失败，请稍后再试"},
                                   {"T2024001", true, nullptr}}) {
    SCOPED_TRACE(c.trade.toString().toStdString());
    pluginCalls.clear();
    server->script(kShopOrder, tradeReply(c.trade));
    PrizePayTableViewController* s = openPurchase(3, officialPrize());
    s->makeSureToPay();
    advance(0.3);
    s->payModeSheet()->buttonAtIndex(1)->sendActionsForControlEvents(Button::TouchUpInside);
    ASSERT_TRUE(waitUntil([&] { return newestAlert() || !pluginCalls.isEmpty(); }));
    EXPECT_EQ(pluginCalls.size(), c.starts ? 1 : 0);
    if (c.alert) {
      EXPECT_EQ(alertText(), c.alert);
    }
    if (c.starts) {
      const QVariantMap& p = pluginCalls.first().params;
      // The plugin gets exactly six params: the partner id serves as both partner and seller, and
      // the signed-in account id as member.
      EXPECT_EQ(p.size(), 6);
      EXPECT_EQ(p.value(VexaPayPluginKeys::kVxParamMode), "00");
      EXPECT_EQ(p.value(VexaPayPluginKeys::kParamPartnerID), partner);
      EXPECT_EQ(p.value(VexaPayPluginKeys::kParamSellerID), partner);
      EXPECT_EQ(p.value(VexaPayPluginKeys::kParamMenberID), UserInfoItem::sharedUser().accountId());
      EXPECT_EQ(p.value(VexaPayPluginKeys::kParamOrderID), "T2024001");
      EXPECT_EQ(p.value(VexaPayPluginKeys::KVxParamSignKey), signKey);
      EXPECT_FALSE(partner.isEmpty());
      EXPECT_EQ(pluginCalls.first().host, s);
    }
    dismissAlerts();
  }
  // A plugin that cannot start says so.
  pluginStarts = false;
  server->script(kShopOrder, tradeReply("T2024002"));
  PrizePayTableViewController* s = openPurchase(3, officialPrize());
  s->makeSureToPay();
  advance(0.3);
  s->payModeSheet()->buttonAtIndex(1)->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), PrizePayFlow::kPluginUnavailableText);
}

// Plugin status 200 and app Paid post all four notifications, set the badge to 1 and show the
// two-button success alert. Status 201 and Processing post only pool and info, and OK returns to
// root. Any other result shows its message and posts nothing.
TEST_F(PrizeBuyingTest, PaymentResultsToAlertsPostsAndBadge) {
  struct Case {
    const char* what;
    std::function<void(PrizeMoneyPayBase*)> deliver;
    const char* alert;
    QStringList posted;
    int badge;
    bool backOnOk;
  };
  auto plugin = [](int status, const char* msg) {
    return [status, msg](PrizeMoneyPayBase* s) {
      s->VexaPayPluginResult({{VexaPayPluginKeys::kVxResultStatus, status},
                              {VexaPayPluginKeys::kVxResultMessage, QString(msg)}});
    };
  };
  auto app = [](AliPayOutcome outcome, const char* msg) {
    return [outcome, msg](PrizeMoneyPayBase* s) { s->AliPayPluginResult({}, msg, outcome); };
  };
  const QStringList all{kPool, kInfo, kList, kSell};
  const QList<Case> cases{
      {"plugin 200", plugin(200, "支付成功"), "购买成功，请到我的奖池里查看", all, 1, false},
      {"plugin 201", plugin(201, "交易中"), "交易中", {kPool, kInfo}, 0, true},
      {"plugin 300", plugin(300, "用户取消支付"), "用户取消支付", {}, 0, false},
      {"plugin 400", plugin(400, "支付失败"), "支付失败", {}, 0, false},
      {"plugin 401", plugin(401, "出现异常，支付失败"), "出现异常，支付失败", {}, 0, false},
      {"app 9000", app(AliPayOutcome::Paid, "订单支付成功"), "购买成功，请到我的奖池里查看", all, 1,
       false},
      {"app 8000",
       app(AliPayOutcome::Processing, "正在处理中"),
       "正在处理中",
       {kPool, kInfo},
       0,
       true},
      {"app other", app(AliPayOutcome::Failed, "订单支付失败"), "订单支付失败", {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrizePayTableViewController* s = openPurchase(1, officialPrize());
    posts.clear();
    // The badge is reset per case so each one reads 0 or 1 on its own.
    FLClient::currentClient().setPrizePoolTipCount(0);
    c.deliver(s);
    advance(0.3);
    EXPECT_EQ(alertText(), c.alert);
    QStringList names;
    // Only the four purchase names are kept, so unrelated posts do not affect the comparison.
    for (const Notification& n : posts)
      if (QStringList{kPool, kInfo, kList, kSell}.contains(n.name)) names.append(n.name);
    EXPECT_EQ(names, c.posted);
    EXPECT_EQ(badge(), c.badge);
    if (c.alert == QString("购买成功，请到我的奖池里查看")) {
      EXPECT_EQ(newestAlert()->buttons().size(), 2);
      pressAlert(1);  // "返回"
      EXPECT_EQ(nav->topViewController(), root);
    } else {
      pressAlert(0);
      EXPECT_EQ(nav->topViewController() == root, c.backOnOk);
    }
  }
  // An empty plugin result is ignored.
  PrizePayTableViewController* s = openPurchase(1, officialPrize());
  s->VexaPayPluginResult({});
  advance(0.3);
  EXPECT_EQ(newestAlert(), nullptr);
}

// The delegate handed to the plugin outlives the screen. After the screen is popped and deleted, a
// 200 result still posts pool and info and raises the badge, but shows no alert.
TEST_F(PrizeBuyingTest, PaidAfterTheScreenWentStillRefreshes) {
  server->script(kShopOrder, tradeReply("T2024009"));
  PrizePayTableViewController* s = openPurchase(3, officialPrize());
  s->makeSureToPay();
  advance(0.3);
  s->payModeSheet()->buttonAtIndex(1)->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(waitUntil([&] { return !pluginCalls.isEmpty(); }));
  QPointer<QObject> delegate = pluginCalls.first().delegate;
  ASSERT_TRUE(delegate);
  nav->popViewController(false);
  advance(0.5);
  // Flushing deferred deletions makes sure the screen is really gone before the result arrives.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(pluginCalls.first().host);
  posts.clear();
  dynamic_cast<VexaPayPluginDelegate*>(delegate.data())
      ->VexaPayPluginResult({{VexaPayPluginKeys::kVxResultStatus, 200},
                             {VexaPayPluginKeys::kVxResultMessage, QStringLiteral("支付成功")}});
  advance(0.3);
  EXPECT_EQ(postsNamed(kPool), 1);
  EXPECT_EQ(postsNamed(kInfo), 1);
  EXPECT_EQ(badge(), 1);
  EXPECT_EQ(newestAlert(), nullptr);
}

// The success alert's first button pops back to a prize pool on the stack, or presents a new pool
// when there is none.
TEST_F(PrizeBuyingTest, ToThePoolWithAndWithoutOneOnTheStack) {
  // A pool below: everything above it goes.
  auto* pool = new buyingtest::PrizePoolViewController;
  nav = new NavigationController(pool);
  window->setRootViewController(nav);
  nav->pushViewController(new ViewController, false);
  auto* s = new PrizePayTableViewController;
  s->setPrizeInfo(prize(officialPrize()));
  s->setPaytype(2);
  nav->pushViewController(s, false);
  advance(0.5);
  PrizePayFlow::showSuccessAlert(s);
  advance(0.3);
  pressAlert(0);
  EXPECT_EQ(nav->topViewController(), pool);
  EXPECT_EQ(nav->viewControllers().size(), 1);

  // No pool on the stack: the pool is presented and the screen goes.
  Storyboard::registerScreen("PrizePool", "PrizePoolNav",
                             [] { return new buyingtest::PrizePoolViewController; });
  s = openPurchase(2, officialPrize());
  PrizePayFlow::showSuccessAlert(s);
  advance(0.3);
  pressAlert(0);
  advance(0.5);
  EXPECT_TRUE(PrizePayFlow::isPrizePool(nav->presentedViewController()));
  EXPECT_EQ(nav->topViewController(), root);
  EXPECT_FALSE(PrizePayFlow::isPrizePool(root));
}

// Unpaid screens pay with a fixed payID. The plain screen shows name and prizeprice, the ticket
// screen shows goodsname and realprice, and both sum to 59.00. Choice 0 sends createOrder with
// payid and productId from the record and an empty or "0" buytype; choice 1 sends
// createPrizeOrder. Each success posts list, pool and info, but not the sell notification.
TEST_F(PrizeBuyingTest, UnpaidScreensNameTicketAndOrders) {
  server->script(kCreateOrder, paidOrder());
  server->script(kPrizeOrder, tradeReply("0"));
  const QVariantMap fields{{"name", "蓝牙耳机"},
                           {"goodsname", "耳机套装"},
                           {"prizeprice", "59.00"},
                           {"realprice", "129.00"},
                           {"prizeid", "P202"},
                           {"note", "待支付"},
                           {"imgpath", server->baseURL() + "/images/prize_gift.svg"}};
  struct Case {
    bool ticket;
    const char* name;
    const char* price;
    const char* buytype;
  };
  for (const Case& c :
       QList<Case>{{false, "蓝牙耳机", "59.00", ""}, {true, "耳机套装", "129.00", "0"}}) {
    SCOPED_TRACE(c.name);
    PrizeUseRMBPayViewController* s =
        c.ticket ? new PrizeUsedTicketPayTableViewController : new PrizeUseRMBPayViewController;
    s->setPrizeInfo(prize(fields));
    s->setPayID("PAY7001");
    push(s);
    EXPECT_EQ(s->prizeNameLabel()->text(), c.name);
    EXPECT_EQ(s->prizePriceLabel()->text(), c.price);
    EXPECT_EQ(s->priceSumLabel()->text(), "59.00");
    EXPECT_EQ(s->merchantNameLabel()->text(), "商家:");
    // The record has no shopname or pasttime, so these labels show only their fixed text.
    EXPECT_EQ(s->leftTimeLabel()->text(), "还剩:\n天过期");
    if (c.ticket) {
      auto* ticket = static_cast<PrizeUsedTicketPayTableViewController*>(s);
      EXPECT_EQ(ticket->ticketLabel()->text(), "蓝牙耳机");
      // Until the picture arrives: the small loading icon, centred.
      if (ticket->ticketImageView()->contentMode() == ImageView::Center) {
        EXPECT_EQ(ticket->ticketImageView()->image().name(), "image_loading_icon");
      }
    }
    for (int choice : {0, 1}) {
      server->clearReceived();
      posts.clear();
      s->makeSureToPay();
      advance(0.3);
      s->payModeSheet()->buttonAtIndex(choice)->sendActionsForControlEvents(Button::TouchUpInside);
      const QString path = choice == 0 ? kCreateOrder : kPrizeOrder;
      ASSERT_TRUE(waitForRequest(path));
      if (choice == 0) {
        const auto r = lastRequest(path);
        EXPECT_EQ(param(r, "buytype"), c.buytype);
        EXPECT_EQ(param(r, "payid"), "PAY7001");
        EXPECT_EQ(param(r, "productId"), "P202");
        EXPECT_EQ(param(r, "price"), "0");
        EXPECT_EQ(param(r, "buycount"), "1");
        EXPECT_EQ(param(r, "orderType"), "2");
      }
      ASSERT_TRUE(waitForAlert());
      EXPECT_EQ(alertText(), PrizePayFlow::kSuccessText);
      EXPECT_EQ(postsNamed(kList), 1);
      EXPECT_EQ(postsNamed(kPool), 1);
      EXPECT_EQ(postsNamed(kInfo), 1);
      EXPECT_EQ(postsNamed(kSell), 0);
      dismissAlerts();
    }
  }
}

// With the sign cleared, all three screen kinds send makeSureToPay to sign-in instead of paying:
// no alert and no request.
TEST_F(PrizeBuyingTest, PayButtonsNeedASignedInUser) {
  const QString sign = UserInfoItem::sharedUser().sign();
  UserInfoItem::sharedUser().setSign(QString());
  const QList<std::function<PrizePayScreenBase*()>> screens{
      [&]() -> PrizePayScreenBase* { return openPurchase(0, officialPrize()); },
      [&]() -> PrizePayScreenBase* {
        auto* s = new PrizeUseRMBPayViewController;
        s->setPrizeInfo(prize(officialPrize()));
        return push(s);
      },
      [&]() -> PrizePayScreenBase* {
        auto* s = new PrizeUserDealPayTableViewController;
        s->setPrizeInfo(prize(officialPrize()));
        return push(s);
      }};
  for (const auto& open : screens) {
    PrizePayScreenBase* s = open();
    // Cleared per screen so the missing-page report belongs to this screen only.
    missing.clear();
    server->clearReceived();
    s->makeSureToPay();
    advance(0.5);
    // The sign-in screen comes (or the shell's missing-page report without it).
    ViewController* shown = nav->presentedViewController();
    EXPECT_TRUE(shown || missing == QStringList{"Login/LoginNav"});
    EXPECT_EQ(newestAlert(), nullptr);
    EXPECT_TRUE(server->received().isEmpty());
    if (shown) shown->dismissViewController(false);
    advance(0.5);
  }
  // Restores the sign so later tests run signed in.
  UserInfoItem::sharedUser().setSign(sign);
}
