// The figures the task list and the rank lists tell an account are its own:
// two accounts that did different things read different progress, places
// and counts, and a new day on the server's clock starts the day's counts
// afresh.
#include <gtest/gtest.h>

#include "SandboxClient.h"
#include "SandboxServerTest.h"
#include "core/net/FLEncrypt.h"
#include "server/SandboxUsers.h"

namespace {

const ApiEndpoint kShake{"home", "wlp/moprize_618", "getShakeData.do"};
const ApiEndpoint kShare{"home", "wlp/moprize_618", "addAccountShakeCount.do"};
const ApiEndpoint kTasks{"tasks", "wlp/mousercenter_618", "queryTaskList.do"};
const ApiEndpoint kCollect{"tasks", "wlp/mousercenter_618", "getTaskPoints.do"};
const ApiEndpoint kRichBoard{"rank", "wlp/moabout_618", "queryRichIntegralRank.do"};
const ApiEndpoint kShakesBoard{"rank", "wlp/moabout_618", "queryDrawingIntegralRank.do"};
const QString kShakeTask = QStringLiteral("20141110001");
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

class SandboxFigures : public SandboxServerTest {
 protected:
  void SetUp() override {
    SandboxServerTest::SetUp();
    server.http().setClock([this] { return clockMs; });
    ASSERT_TRUE(first.signIn("13800138000", "sandbox123"));
    ASSERT_TRUE(second.signIn("13900139000", "sandbox456"));
  }

  // A shake of the ad; whether the server counted it.
  static bool shake(SandboxClient& as, const QString& advid) {
    return as.encoded(kShake, {{"appid", "1"}, {"advid", advid}, {"accountId", as.accountId()}})
               .value("status") == "0";
  }
  static bool share(SandboxClient& as, const QString& advid) {
    return as.encoded(kShare, {{"appid", "1"}, {"advid", advid}, {"accountId", as.accountId()}})
               .value("status") == "0";
  }
  // The shake task as the account's list reads it: "shakenum/dayshakenum
  // isfinish".
  static QString shakeTask(SandboxClient& as) {
    const QVariantList tasks =
        as.encoded(kTasks, {{"accountId", as.accountId()}, {"appid", "1"}}).value("data").toList();
    for (const QVariant& v : tasks) {
      const QVariantMap task = v.toMap();
      if (FLEncrypt::desDecrypt(task.value("tasklistid").toString(), kTasks.keys().desKey) ==
          kShakeTask)
        return QStringLiteral("%1/%2 %3")
            .arg(task.value("shakenum").toString(), task.value("dayshakenum").toString(),
                 task.value("isfinish").toString());
    }
    return {};
  }
  // The status of the reply to collecting the shake task's coins.
  static QString collectShakeTask(SandboxClient& as) {
    return as
        .encoded(kCollect,
                 {{"accountId", as.accountId()}, {"appid", "1"}, {"tasklistid", kShakeTask}})
        .value("status")
        .toString();
  }
  struct Board {
    QVariantMap mine;
    QVariantList listed;
    // The place of `accountId` in the list, 0 when it is not listed.
    int listedAt(const QString& accountId) const {
      for (const QVariant& v : listed) {
        const QVariantMap entry = v.toMap();
        if (FLEncrypt::desDecrypt(entry.value("accountid").toString(), kRichBoard.keys().desKey) ==
            accountId)
          return entry.value("rn").toInt();
      }
      return 0;
    }
  };
  static Board board(SandboxClient& as, const ApiEndpoint& endpoint) {
    const QVariantMap data =
        as.encoded(endpoint, {{"accountId", as.accountId()}, {"appid", "1"}}).value("data").toMap();
    return {data.value("myrank").toMap(), data.value("rank").toList()};
  }

  qint64 clockMs = 0;
  SandboxClient first{server};
  SandboxClient second{server};
};

// The first account shares an ad (one more shake today) and shakes eleven
// times, the second shakes once: each reads its own shakes of the day out of
// the day's shakes; the first collects, and the next day both start at 0.
TEST_F(SandboxFigures, TheShakeTaskCountsTheAccountsShakesAndSharesOfTheDay) {
  EXPECT_EQ(shakeTask(first), "0/10 3");
  ASSERT_TRUE(share(first, "1001"));
  int shakes = 0;
  for (const char* advid : {"1001", "1002", "1003", "1007"})
    while (shakes < 10 && shake(first, advid))
      ++shakes;
  ASSERT_EQ(shakes, 10);
  ASSERT_TRUE(shake(second, "1001"));
  EXPECT_EQ(shakeTask(first), "10/11 3");
  EXPECT_EQ(shakeTask(second), "1/10 3");
  EXPECT_NE(collectShakeTask(first), "0");

  ASSERT_TRUE(shake(first, "1007"));
  EXPECT_EQ(shakeTask(first), "11/11 2");
  EXPECT_EQ(collectShakeTask(first), "0");
  EXPECT_EQ(shakeTask(first), "11/11 1");
  EXPECT_EQ(shakeTask(second), "1/10 3");

  clockMs += kDayMs;
  EXPECT_EQ(shakeTask(first), "0/10 3");
  EXPECT_EQ(shakeTask(second), "0/10 3");
  ASSERT_TRUE(shake(second, "1001"));
  EXPECT_EQ(shakeTask(second), "1/10 3");
}

// On each board an account is placed among the listed users (and the other
// account) by its own figure: its place and count in the header, and in the
// list when it is among the first ten.
TEST_F(SandboxFigures, EachAccountIsPlacedOnABoardByItsOwnFigure) {
  SandboxUsers& users = SandboxUsers::of(server);
  users.byAccountId(first.accountId())->insert("allpoints", "20000");
  users.byAccountId(second.accountId())->insert("allpoints", "300");
  Board rich = board(first, kRichBoard);
  EXPECT_EQ(rich.mine.value("rn").toString(), "1");
  EXPECT_EQ(rich.mine.value("allpoints").toString(), "20000");
  EXPECT_EQ(rich.listedAt(first.accountId()), 1);
  EXPECT_EQ(rich.listed.size(), 10);
  rich = board(second, kRichBoard);
  EXPECT_EQ(rich.mine.value("rn").toString(), "12");  // after the ten listed and the first account
  EXPECT_EQ(rich.mine.value("allpoints").toString(), "300");
  EXPECT_EQ(rich.mine.value("nickname").toString(), "幸运星");
  EXPECT_EQ(rich.listedAt(first.accountId()), 1);
  EXPECT_EQ(rich.listedAt(second.accountId()), 0);

  // Shakes made: the listed users' figures are 30, 27, ... 9, 6, 3.
  int shakes = 0;
  for (const char* advid : {"1001", "1002", "1003", "1007"})
    while (shakes < 11 && shake(first, advid))
      ++shakes;
  ASSERT_EQ(shakes, 11);
  ASSERT_TRUE(shake(second, "1001"));
  Board drawn = board(first, kShakesBoard);
  EXPECT_EQ(drawn.mine.value("rn").toString(), "8");
  EXPECT_EQ(drawn.mine.value("num").toString(), "11");
  EXPECT_EQ(drawn.listedAt(first.accountId()), 8);
  drawn = board(second, kShakesBoard);
  EXPECT_EQ(drawn.mine.value("rn").toString(), "12");
  EXPECT_EQ(drawn.mine.value("num").toString(), "1");
  // Shakes in all: a new day does not start them afresh.
  clockMs += kDayMs;
  EXPECT_EQ(board(first, kShakesBoard).mine.value("num").toString(), "11");
}

}  // namespace
