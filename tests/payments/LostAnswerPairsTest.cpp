// What may run at once on one kept write, with the server's answers held and
// released in the order that would show a fault: one judgement at a time,
// one outcome told, a write shown done never sent again, a second tap never
// sent, a judgement across a sign-out or a switch saying nothing, and a read
// the server refuses telling the server's message.
#include <gtest/gtest.h>

#include <QDateTime>

#include "LostAnswerFixture.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/net/BaseAPI.h"
#include "payments/WalletHistory.h"
#include "platform/NotificationCenter.h"
#include "server/SandboxUsers.h"

namespace {

class LostAnswerPairsTest : public LostAnswerFixture {
 protected:
  // Where the coin history stands now.
  WalletHistory::Mark coinMark() {
    std::optional<WalletHistory::Mark> mark;
    WalletHistory::readMark(WriteTrace::Book::Coins,
                            [&](const auto& m, const QString&) { mark = m.value_or("?"); });
    EXPECT_TRUE(waitUntil([&] { return mark.has_value(); }));
    return mark.value_or(QString());
  }
  // Bets of 400 coins kept by the run before (their answer never came), which
  // the server made: the next launch judges them.
  void keptFromTheRunBefore() {
    PendingWrites::add({.account = kAccount,
                        .key = "bets",
                        .rows = {WriteTrace::lottery(400)},
                        .tell = {{"text", "told later"}, {"button", "确定"}},
                        .before = {{"coins", coinMark()}},
                        .wentOutMs = QDateTime::currentMSecsSinceEpoch()});
    spend(400, "购买彩票");
  }
  void stopHolding() {
    server->http().holdAnswers("pointDateilByMonth.do", 0);
    server->http().holdAnswers("bonusByMonth.do", 0);
    server->http().releaseHeldAnswers();
  }
  // A sign-in as the app makes one: the record, then the notice.
  void signInAs(const QString& phone, const QString& password) {
    signIn(phone, password);
    NotificationCenter::defaultCenter().post(kFLNotificationForUserLogin);
  }

  // What became of one tap.
  struct Tap {
    int sends = 0;
    int notSent = 0;
    int toldDone = 0;
    QString msg;
    std::optional<LostAnswerCheck::Sent> sent;
    int ends() const { return sends + notSent + toldDone; }
  };
  static void tap(Tap& t, const QString& key = "bets", qint64 coins = 400) {
    LostAnswerCheck::readBefore(
        true, bets(key, coins, "told by the retry's screen"),
        [&t](const LostAnswerCheck::Sent& s) {
          ++t.sends;
          t.sent = s;
        },
        [&t](const QString& msg) {
          ++t.notSent;
          t.msg = msg;
        },
        [&t] { ++t.toldDone; });
  }
  // Releases the held pages one at a time, oldest first, until `done`.
  void releaseUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20 && !done(); ++i) {
      ASSERT_TRUE(waitUntil([this] { return repliesAwaited() == 0; }));
      if (server->http().connectionsHeld() == 0) break;
      releaseOldest();
    }
  }
};

}  // namespace

// The launch's judgement is under way (its page held) when the same bets are
// tapped again: the tap joins it, reads nothing of its own, and takes its
// verdict. The launch's read answers first: the bets are done, told once (by
// the tap's screen, not the later read's alert) and never sent again.
TEST_F(LostAnswerPairsTest, TheLaunchsJudgementAndARetryTakeOneVerdict) {
  keptFromTheRunBefore();
  holdHistories();
  LostAnswerCheck::start();
  ASSERT_TRUE(pagesHeld(1));

  Tap retry;
  tap(retry);
  ASSERT_TRUE(waitUntil([this] { return repliesAwaited() == 0; }));
  EXPECT_EQ(server->http().connectionsHeld(), 1) << "the retry read the server itself";
  releaseUntil([&] { return retry.ends() > 0; });
  EXPECT_EQ(retry.toldDone, 1);
  EXPECT_EQ(retry.sends, 0);
  EXPECT_EQ(retry.notSent, 0);
  EXPECT_TRUE(alertTexts().isEmpty()) << alertTexts().join('|').toStdString();
  EXPECT_FALSE(kept("bets"));

  // Nothing more: no later read tells it, nothing goes out.
  stopHolding();
  later(LostAnswerCheck::recheckAfter().value(1) + 1);
  EXPECT_TRUE(alertTexts().isEmpty()) << alertTexts().join('|').toStdString();
  EXPECT_EQ(retry.ends(), 1);
}

// Two taps of the same write: the second, while the first reads what it is
// judged against, while its answer is awaited, sends nothing and tells
// nothing. Once its answer has come, the next tap is a write of its own.
TEST_F(LostAnswerPairsTest, TwoTapsSendOnce) {
  holdHistories();
  Tap first, second, third;
  tap(first);
  ASSERT_TRUE(pagesHeld(1));
  tap(second);
  releaseUntil([&] { return first.ends() > 0 && second.ends() > 0; });
  EXPECT_EQ(first.sends, 1);
  EXPECT_EQ(second.ends(), 0);
  ASSERT_TRUE(first.sent);

  // Its answer awaited.
  tap(third);
  ASSERT_TRUE(waitUntil([this] { return repliesAwaited() == 0; }));
  EXPECT_EQ(server->http().connectionsHeld(), 0);
  EXPECT_EQ(third.ends(), 0);

  // Its answer came: refused. Tapped again, it goes out.
  LostAnswerCheck::answered(*first.sent, false);
  Tap fourth;
  tap(fourth);
  releaseUntil([&] { return fourth.ends() > 0; });
  EXPECT_EQ(fourth.sends, 1);
  EXPECT_EQ(first.sends + second.ends() + third.ends(), 1);
}

// The launch's judgement of the first account's bets is under way when the
// user signs out, or another account signs in: its verdict says nothing, and
// nothing is told to whoever is signed in. The first account's next sign-in
// judges the bets again and tells them.
TEST_F(LostAnswerPairsTest, AJudgementAcrossASignOutOrASwitchSaysNothing) {
  const struct {
    const char* name;
    std::function<void()> meanwhile;
  } cases[] = {
      {"sign-out", [] { UserInfoItem::sharedUser().logout(); }},
      {"switch", [this] { signInAs("13900139000", "sandbox456"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LostAnswerCheck::forgetPending();
    signInAs("13800138000", "sandbox123");
    keptFromTheRunBefore();
    holdHistories();
    LostAnswerCheck::start();
    ASSERT_TRUE(pagesHeld(1));
    c.meanwhile();
    releaseUntil([] { return false; });
    later(1);
    EXPECT_TRUE(alertTexts().isEmpty()) << alertTexts().join('|').toStdString();
    EXPECT_TRUE(kept("bets"));

    stopHolding();
    signInAs("13800138000", "sandbox123");
    later(1);
    EXPECT_EQ(alertTexts(), QStringList{"told later"});
    EXPECT_FALSE(kept("bets"));
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dispose();
  }
}

// A read before a write that the server refuses (the account signed in on
// another device) tells the server's message, and the user is signed out as
// anywhere in the app; one that gets no answer in time tells the network
// failure. Either way nothing is sent and nothing is kept.
TEST_F(LostAnswerPairsTest, ARefusedReadTellsTheServersMessage) {
  const QString elsewhere = QStringLiteral("你的帐号在另一个地方登录,请重新登录!");
  const struct {
    const char* name;
    bool earlierKept;  // the read is the retry's judgement of the earlier write
    bool refused;      // else held past the read's time-out
    QString msg;
  } cases[] = {
      {"refused", false, true, elsewhere},
      {"refused, judging the earlier write", true, true, elsewhere},
      {"no answer in time", false, false, BaseAPI::kNetworkFailureText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LostAnswerCheck::forgetPending();
    stopHolding();
    signIn("13800138000", "sandbox123");
    if (c.earlierKept) keptFromTheRunBefore();
    if (c.refused) {
      QVariantMap* account = SandboxUsers::of(*server).byAccountId(kAccount);
      ASSERT_NE(account, nullptr);
      SandboxUsers::of(*server).startSession(*account);
    } else {
      holdHistories();
    }
    Tap t;
    tap(t);
    if (!c.refused) {
      ASSERT_TRUE(pagesHeld(1));
      MainQueue::main().advance(LostAnswerCheck::readTimeout() + 1);
    }
    ASSERT_TRUE(waitUntil([&] { return t.ends() > 0; }));
    EXPECT_EQ(t.notSent, 1);
    EXPECT_EQ(t.msg, c.msg);
    EXPECT_EQ(t.sends + t.toldDone, 0);
    EXPECT_EQ(UserInfoItem::sharedUser().isLogin(), !c.refused);
    EXPECT_EQ(PendingWrites::of(kAccount).size(), c.earlierKept ? 1 : 0);
  }
}
