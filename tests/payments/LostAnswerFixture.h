#pragma once

// The lost-answer check against the sandbox, signed in as 10001: writes kept
// and judged by their own rows in the account's histories.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "api/PrizeTestSupport.h"
#include "core/ui/FLAlertView.h"
#include "payments/LostAnswerCheck.h"
#include "payments/PendingWrites.h"
#include "platform/MainQueue.h"
#include "platform/NetworkActivity.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UiTestSupport.h"
#include "server/HttpServer.h"
#include "server/SandboxWallet.h"

inline constexpr char kAccount[] = "10001";

class LostAnswerFixture : public PrizeSandboxFixture<UiTest> {
 protected:
  void SetUp() override {
    PrizeSandboxFixture::SetUp();
    LostAnswerCheck::forgetPending();
  }
  void TearDown() override {
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dispose();
    ProgressHUD::dismiss();
    LostAnswerCheck::forgetPending();
    PrizeSandboxFixture::TearDown();
  }

  // A write of `coins` lottery bets, told `text` when a later read finds it.
  static LostAnswerCheck::Write bets(const QString& key, qint64 coins, const QString& text) {
    return {.key = key, .rows = {WriteTrace::lottery(coins)}, .tell = {.text = text}};
  }
  // Reads what `write` is judged against and keeps it, as the moment it goes out.
  LostAnswerCheck::Sent goOut(const LostAnswerCheck::Write& write) {
    std::optional<LostAnswerCheck::Sent> sent;
    LostAnswerCheck::readBefore(
        true, write, [&](const LostAnswerCheck::Sent& s) { sent = s; },
        [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); }, [] { ADD_FAILURE(); });
    EXPECT_TRUE(waitUntil([&] { return sent.has_value(); }));
    ProgressHUD::dismiss();
    return sent.value_or(LostAnswerCheck::Sent{});
  }
  // Its answer lost: the first read again, and whether it showed it done.
  bool lost(const LostAnswerCheck::Sent& sent) {
    std::optional<bool> done;
    LostAnswerCheck::run(LostAnswerCheck::kCheckingPurchaseText, sent,
                         [&](bool shown) { done = shown; });
    EXPECT_TRUE(waitUntil([&] { return done.has_value(); }));
    return done.value_or(false);
  }
  // What the server does for a lottery purchase (or another device does).
  void spend(qint64 coins, const QString& name) {
    ASSERT_TRUE(SandboxWallet::changeCoins(*server, kAccount, -coins, "7", name));
  }
  // The app's requests whose answer is on its way: not those the sandbox holds.
  int repliesAwaited() const {
    return NetworkActivity::inFlight() - server->http().connectionsHeld() -
           server->http().connectionsDelayed();
  }
  // Moves the clock on by `seconds`, a second at a time, each step once the
  // reads under way have come back (or are held): the later reads due
  // meanwhile run.
  void later(double seconds) {
    for (double t = 0; t < seconds; t += 1) {
      ASSERT_TRUE(waitUntil([this] { return repliesAwaited() == 0; }));
      MainQueue::main().advance(1);
    }
    ASSERT_TRUE(waitUntil([this] { return repliesAwaited() == 0; }));
  }
  static bool waitUntil(const std::function<bool()>& done, int maxMs = 10000) {
    return sandboxWaitUntil(
        [&] {
          MainQueue::main().drain();
          return done();
        },
        maxMs);
  }
  // Every page of the histories held until released (releaseOldest()).
  void holdHistories() {
    server->http().holdAnswers("pointDateilByMonth.do", -1);
    server->http().holdAnswers("bonusByMonth.do", -1);
  }
  // Pages asked for since the test began.
  int pagesAsked() const { return server->http().heldAnswers(); }
  // Waits until `count` pages are held, none of the app's reads otherwise awaited.
  bool pagesHeld(int count) {
    return waitUntil(
        [&] { return server->http().connectionsHeld() == count && repliesAwaited() == 0; });
  }
  // The page held longest answers, and what it leads to is waited for.
  void releaseOldest() {
    server->http().releaseHeldAnswers(1);
    ASSERT_TRUE(waitUntil([this] { return repliesAwaited() == 0; }));
  }
  // Whether the write of `key` is kept, its result not known.
  static bool kept(const QString& key) { return PendingWrites::find(kAccount, key).has_value(); }
  static QStringList alertTexts() {
    QStringList texts;
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      texts << a->msgLabel()->text();
    return texts;
  }
};
