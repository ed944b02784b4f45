#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "core/net/BaseAPI.h"
#include "server/HttpServer.h"
#include "server/SandboxWallet.h"

// A purchase or a recharge that ends without an answer is not told as failed
// on a guess: the app reads the user's figures again before the user can try
// once more and says what they show. Every such write meets the same two
// cases, in this order: the request never reached the server (its connection
// closed before it was read): the network text, nothing taken; the server
// carried it out and its answer was lost: told done, taken once.

namespace {

const QString kAccount = QStringLiteral("10001");

enum class Fault { NotReached, AnswerLost };

struct Case {
  const char* name;
  Fault fault;
  QString told;  // what the user reads once the app has looked
  bool done;     // whether the server carried it out
};

QList<Case> casesFor(const QString& doneText) {
  return {{"not-reached", Fault::NotReached, BaseAPI::kNetworkFailureText, false},
          {"answer-lost", Fault::AnswerLost, doneText, true}};
}

void arm(HttpServer& http, Fault fault, const QString& action) {
  if (fault == Fault::NotReached)
    http.dropNextRequest(action);
  else
    http.loseAnswers(action, 1);
}

// The rows of the account's coin history whose name holds `name`.
int historyRowsNamed(JourneyApp& app, const QString& name) {
  int n = 0;
  for (int number = 0;; ++number) {
    const QVariantMap page = SandboxWallet::coinPage(app.server(), kAccount, number);
    for (const QVariant& month : page.value("monthArr").toList())
      for (const QVariant& row : month.toMap().value("pointArr").toList())
        n += row.toMap().value("fromname").toString().contains(name) ? 1 : 0;
    if (number + 1 >= page.value("totalpages").toInt()) return n;
  }
}

// Back to the side menu from a screen opened from it.
bool backToMenu(JourneyApp& app) {
  for (int i = 0; i < 5 && !app.shows("home_left_menu") && !app.shows("设置"); ++i) {
    app.back();
    app.shot("back");
  }
  if (!app.shows("设置") && !app.openMenu()) return false;
  return app.waitUntilSettled();
}

}  // namespace

// A coin purchase of an ad's prize ("星河手机代金券", 120 coins) from its
// purchase screen.
JOURNEY(LostCoinPurchaseAnswer, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->waitUntilSettled());
  SandboxServer& server = app->server();
  const qint64 coins = SandboxWallet::coins(server, kAccount);
  ASSERT_EQ(JourneySteps::coinsShown(*app), coins);
  const int rows = historyRowsNamed(*app, "星河手机代金券");
  ASSERT_TRUE(JourneySteps::openPrizePurchase(*app, "摇币购买"));

  const QString buy = QStringLiteral("buyExchangePrize.do");
  int handled = 0;
  for (const Case& c : casesFor(QStringLiteral("购买成功，请到我的奖池里查看"))) {
    arm(server.http(), c.fault, buy);
    ASSERT_TRUE(app->tapText("确认支付")) << c.name;
    ASSERT_TRUE(app->waitForText(c.told, 20))
        << c.name << "; visible: " << app->visibleTexts().join(" | ").toStdString();
    app->run(0.5);
    app->shot(c.name);
    handled += c.done ? 1 : 0;
    EXPECT_EQ(SandboxWallet::coins(server, kAccount), coins - (c.done ? 120 : 0)) << c.name;
    EXPECT_EQ(JourneySteps::requestsTo(*app, buy), handled) << c.name;
    if (c.done) break;
    ASSERT_TRUE(app->tapText("确定"));
    ASSERT_TRUE(app->waitForTextGone(c.told));
  }
  EXPECT_EQ(server.http().droppedRequests(), 1);
  EXPECT_EQ(server.http().lostAnswers(), 1);
  // Told; nothing more goes out by itself.
  app->run(3);
  EXPECT_EQ(JourneySteps::requestsTo(*app, buy), 1);
  EXPECT_EQ(historyRowsNamed(*app, "星河手机代金券"), rows + 1);

  // The success step of an answered purchase: the pool lists the prize.
  ASSERT_TRUE(app->tapText("去奖池"));
  app->run(2);
  if (app->shows("恭喜你获得新奖品")) {
    ASSERT_TRUE(app->tapText("确定"));
  }
  EXPECT_TRUE(app->waitFor([&] { return app->findContaining("星河手机代金券"); }, 5))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->shot("pool");
  for (int i = 0; i < 4 && !app->shows("home_left_menu"); ++i) {
    ASSERT_TRUE(app->tapText("back_btn_w"));
    app->waitUntilSettled();
  }
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("menu-after");
  EXPECT_EQ(JourneySteps::coinsShown(*app), coins - 120);
  EXPECT_EQ(SandboxWallet::coins(server, kAccount), coins - 120);
}

// A recharge of 1,000 coins for 10 yuan paid from the bonus (56.50 yuan):
// the balance ticked on the confirmation, which then reads "确认支付".
JOURNEY(LostRechargeAnswer, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->waitUntilSettled());
  SandboxServer& server = app->server();
  const qint64 coins = SandboxWallet::coins(server, kAccount);
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  ASSERT_EQ(JourneySteps::coinsShown(*app), coins);
  ASSERT_GE(bonus, 1000);
  const int rows = historyRowsNamed(*app, "摇币充值");
  ASSERT_TRUE(JourneySteps::openCoinRecharge(*app));

  const QString order = QStringLiteral("createOrder.do");
  int handled = 0;
  for (const Case& c : casesFor(QStringLiteral("充值摇币成功"))) {
    arm(server.http(), c.fault, order);
    ASSERT_TRUE(app->tapText("充1,000个")) << c.name;
    ASSERT_TRUE(app->tapText("login_clause_no")) << c.name;
    ASSERT_TRUE(app->tapText("确认支付")) << c.name;
    ASSERT_TRUE(app->waitForText(c.told, 20))
        << c.name << "; visible: " << app->visibleTexts().join(" | ").toStdString();
    app->run(0.5);
    app->shot(c.name);
    handled += c.done ? 1 : 0;
    EXPECT_EQ(SandboxWallet::coins(server, kAccount), coins + (c.done ? 1000 : 0)) << c.name;
    EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - (c.done ? 1000 : 0)) << c.name;
    EXPECT_EQ(JourneySteps::requestsTo(*app, order), handled) << c.name;
    ASSERT_TRUE(app->tapText("确定"));
    ASSERT_TRUE(app->waitForTextGone(c.told));
  }
  EXPECT_EQ(server.http().droppedRequests(), 1);
  EXPECT_EQ(server.http().lostAnswers(), 1);
  app->run(3);
  EXPECT_EQ(JourneySteps::requestsTo(*app, order), 1);
  // One order, paid from the bonus, settled once; one row in the history.
  const QVariantList entries = app->ledger();
  ASSERT_EQ(entries.size(), 1);
  const QVariantMap entry = entries.value(0).toMap();
  EXPECT_EQ(entry.value("kind").toString(), "coins");
  EXPECT_EQ(entry.value("heldCents").toLongLong(), 1000);
  EXPECT_EQ(entry.value("settlements").toInt(), 1);
  EXPECT_EQ(historyRowsNamed(*app, "摇币充值"), rows + 1);

  ASSERT_TRUE(backToMenu(*app));
  app->shot("menu-after");
  EXPECT_EQ(JourneySteps::coinsShown(*app), coins + 1000);
  EXPECT_EQ(SandboxWallet::coins(server, kAccount), coins + 1000);
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - 1000);
}
