#include <functional>

#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "core/net/BaseAPI.h"
#include "payments/LostAnswerCheck.h"
#include "platform/MainQueue.h"
#include "platform/ui/ProgressHUD.h"
#include "server/HttpServer.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"

// A write told not known yet is read again later without holding the screen;
// the user may tap it again while such a read is under way. The tap joins
// that read: one verdict, one outcome told, and a write shown done is never
// sent again.

namespace {

const QString kAccount = QStringLiteral("10001");
const QString kCoinPages = QStringLiteral("pointDateilByMonth.do");
const QString kBonusPages = QStringLiteral("bonusByMonth.do");

// A server whose history pages each answer `late` seconds (on the app's
// clock) after they came: the answers it holds are written in the order they
// were held, each once its time has come. tick() is called as the clock runs.
class SlowHistoryPages {
 public:
  SlowHistoryPages(SandboxServer& server, double late) : m_server(server), m_late(late) {
    m_server.http().holdAnswers(kCoinPages, -1);
    m_server.http().holdAnswers(kBonusPages, -1);
    m_seen = m_first = m_server.http().heldAnswers();
  }
  ~SlowHistoryPages() {
    m_server.http().holdAnswers(kCoinPages, 0);
    m_server.http().holdAnswers(kBonusPages, 0);
    m_server.http().releaseHeldAnswers();
  }
  void tick() {
    const double now = MainQueue::main().now();
    for (; m_seen < m_server.http().heldAnswers(); ++m_seen)
      m_due.append(now + m_late);
    while (!m_due.isEmpty() && m_due.first() <= now) {
      m_due.removeFirst();
      m_server.http().releaseHeldAnswers(1);
    }
  }
  // Pages that came since it began.
  int pagesAsked() const { return m_server.http().heldAnswers() - m_first; }
  bool waiting() const { return !m_due.isEmpty(); }

 private:
  SandboxServer& m_server;
  double m_late = 0;
  int m_seen = 0;
  int m_first = 0;
  QList<double> m_due;
};

}  // namespace

// A recharge of 1,000 coins for 10.00 yuan paid from the bonus: its answer is
// lost and the first read of the server after it held past its time-out, so
// the user reads that the result is not known yet. From then on every page
// of the histories answers 4 s late (a slow server, inside the read's
// time-out). The app's read 15 s later begins; 1 s into it the user taps
// "确认支付" again. That read shows the recharge done: the retry takes its
// verdict and is told done, once; nothing is sent again. The server holds one
// recharge: one "奖金支付：摇币充值" row, the coins up by 1,000 once, one
// ledger entry settled once; the menu shows the coins.
JOURNEY(RetryWhileALaterReadIsUnderWay, nullptr) {
  ASSERT_TRUE(app->startSignedIn() && app->passHomeTips() && app->openMenu() &&
              app->waitUntilSettled());
  SandboxServer& server = app->server();
  const qint64 coins = SandboxWallet::coins(server, kAccount);
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  const int bonusRows =
      SandboxWallet::bonusRowsNamed(server, kAccount, QStringLiteral("奖金支付：摇币充值"));
  ASSERT_GE(bonus, 1000);
  ASSERT_GE(LostAnswerCheck::readTimeout(), 10);
  ASSERT_TRUE(JourneySteps::openCoinRecharge(*app));
  const QStringList taps{"充1,000个", "login_clause_no", "确认支付"};
  const QString notKnown =
      LostAnswerCheck::notKnownText("充值", LostAnswerCheck::kSeeCoinsAndBonus);

  // The answer lost; the read after it (the coin history's, the second page
  // read since the tap) held past its time-out.
  server.http().loseAnswers("createOrder.do", 1);
  server.http().holdAnswers(kCoinPages, 1, {}, 1);
  for (const QString& tap : taps)
    ASSERT_TRUE(app->tapText(tap)) << tap.toStdString();
  ASSERT_TRUE(app->waitForText(notKnown, LostAnswerCheck::readTimeout() + 10))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  const double toldAt = MainQueue::main().now();
  app->run(0.5);
  app->shot("not-known");
  EXPECT_EQ(server.http().lostAnswers(), 1);
  EXPECT_EQ(SandboxWallet::coins(server, kAccount), coins + 1000);
  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(app->waitForTextGone(notKnown));
  // The held read has been given up: its answer comes to nobody (the pages
  // after it are still read, and count for nothing).
  server.http().releaseHeldAnswers();

  {
    // The later read begins; 1 s into it the user taps the recharge again.
    SlowHistoryPages slow(server, 4);
    // The clock moves a quarter second at a time, so that no page answers
    // later than its time (waitFor() would go on to the app's next timer).
    auto waitTicking = [&](const std::function<bool()>& done, double seconds) {
      const double until = MainQueue::main().now() + seconds;
      for (slow.tick(); !done(); slow.tick()) {
        if (MainQueue::main().now() >= until) return false;
        app->run(0.25);
      }
      return true;
    };
    const double laterRead = toldAt + LostAnswerCheck::recheckAfter().first();
    ASSERT_TRUE(waitTicking([&] { return MainQueue::main().now() >= laterRead - 0.5; },
                            LostAnswerCheck::recheckAfter().first()));
    const int pagesBefore = slow.pagesAsked();
    ASSERT_TRUE(waitTicking([&] { return slow.pagesAsked() > pagesBefore; }, 2))
        << "the later read did not begin";
    const double began = MainQueue::main().now();
    ASSERT_TRUE(waitTicking([&] { return MainQueue::main().now() >= began + 1; }, 2));
    for (const QString& tap : taps)
      ASSERT_TRUE(app->tapText(tap)) << tap.toStdString();
    app->shot("tapped-again");
    EXPECT_LT(MainQueue::main().now(), began + 4) << "the retry came after the first page";

    // Whatever the read and the retry do settles: the HUD gone, no page held.
    ASSERT_TRUE(waitTicking(
        [&] { return app->shows("充值摇币成功") && !ProgressHUD::isVisible() && !slow.waiting(); },
        3 * LostAnswerCheck::readTimeout()))
        << "visible: " << app->visibleTexts().join(" | ").toStdString();
    app->run(0.5);
    app->shot("told-done");
    EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 1);

    // Told once: closed, no other outcome follows, past the next later read.
    ASSERT_TRUE(app->tapText("确定"));
    EXPECT_TRUE(waitTicking([&] { return !app->findContaining("充值摇币成功"); }, 5))
        << "told twice; visible: " << app->visibleTexts().join(" | ").toStdString();
    const double told = MainQueue::main().now();
    const double nextRead = LostAnswerCheck::recheckAfter().value(1) + 5;
    waitTicking([&] { return MainQueue::main().now() > told + nextRead; }, nextRead + 5);
    app->shot("nothing-more");
    EXPECT_FALSE(app->findContaining("充值摇币成功"));
    EXPECT_FALSE(app->findContaining(notKnown));
    EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 1);
  }
  ASSERT_FALSE(HasFatalFailure());

  // The server holds one recharge.
  EXPECT_EQ(SandboxWallet::coins(server, kAccount), coins + 1000);
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus - 1000);
  EXPECT_EQ(SandboxWallet::bonusRowsNamed(server, kAccount, QStringLiteral("奖金支付：摇币充值")),
            bonusRows + 1);
  const QVariantList entries = app->ledger();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries.value(0).toMap().value("kind").toString(), "coins");
  EXPECT_EQ(entries.value(0).toMap().value("settlements").toInt(), 1);

  // The menu shows the coins.
  for (int i = 0; i < 5 && !app->shows("home_left_menu") && !app->shows("设置"); ++i) {
    app->back();
    ASSERT_TRUE(app->waitUntilSettled());
  }
  if (!app->shows("设置")) {
    ASSERT_TRUE(app->openMenu());
  }
  EXPECT_TRUE(app->waitFor([&] { return JourneySteps::coinsShown(*app) == coins + 1000; }))
      << "coins shown: " << JourneySteps::coinsShown(*app);
  app->shot("menu");
}

// The account signs in on another device while the recharge's confirmation
// is up: the read before the recharge is refused, and the user reads the
// server's message (once), not the network failure; nothing is sent, and the
// app signs the user out as it does for that message anywhere.
JOURNEY(ARefusedReadBeforeARechargeTellsWhy, nullptr) {
  ASSERT_TRUE(app->startSignedIn() && app->passHomeTips() && app->openMenu() &&
              app->waitUntilSettled());
  SandboxServer& server = app->server();
  const qint64 coins = SandboxWallet::coins(server, kAccount);
  const qint64 bonus = SandboxWallet::bonusCents(server, kAccount);
  ASSERT_TRUE(JourneySteps::openCoinRecharge(*app));
  ASSERT_TRUE(app->tapText("充1,000个"));
  ASSERT_TRUE(app->tapText("login_clause_no"));
  QVariantMap* account = SandboxUsers::of(server).byAccountId(kAccount);
  ASSERT_NE(account, nullptr);
  SandboxUsers::of(server).startSession(*account);
  ASSERT_TRUE(app->tapText("确认支付"));
  const QString elsewhere = QStringLiteral("你的帐号在另一个地方登录,请重新登录!");
  ASSERT_TRUE(app->waitForText(elsewhere, LostAnswerCheck::readTimeout() + 5))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->run(0.5);
  app->shot("told-why");
  EXPECT_FALSE(app->findContaining(BaseAPI::kNetworkFailureText));
  EXPECT_EQ(JourneySteps::requestsTo(*app, "createOrder.do"), 0);
  EXPECT_EQ(SandboxWallet::coins(server, kAccount), coins);
  EXPECT_EQ(SandboxWallet::bonusCents(server, kAccount), bonus);

  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(app->waitForTextGone(elsewhere));
  app->run(1);
  EXPECT_FALSE(app->findContaining(elsewhere)) << "told twice";
  for (int i = 0; i < 5 && !app->shows("home_left_menu") && !app->shows("设置"); ++i) {
    app->back();
    ASSERT_TRUE(app->waitUntilSettled());
  }
  if (!app->shows("设置")) {
    ASSERT_TRUE(app->openMenu());
  }
  EXPECT_TRUE(app->waitForText("登录"))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->shot("signed-out");
}
