/*
 * Drives the shared main queue on a manual clock. Posted work runs only when drain() or advance()
 * moves it, in order of due time, including work posted by running work, and cancelled ids never
 * run.
 */
#include <gtest/gtest.h>

#include "platform/MainQueue.h"

namespace {

class MainQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Turning the manual clock off and on again gives each test a clock at zero, as the check of
    // now() after advancing 2.5 expects.
    q.useManualClock(false);
    q.useManualClock(true);
  }
  MainQueue& q = MainQueue::main();
};

TEST_F(MainQueueTest, NothingRunsUntilTimeIsAdvanced) {
  QStringList log;
  q.post([&] { log << "now"; });
  q.postAfter(2.5, [&] { log << "later"; });
  EXPECT_TRUE(log.isEmpty());
  q.drain();
  EXPECT_EQ(log, QStringList{"now"});
  q.advance(2.4);
  EXPECT_EQ(log.size(), 1);
  q.advance(0.1);
  EXPECT_EQ(log, (QStringList{"now", "later"}));
  EXPECT_DOUBLE_EQ(q.now(), 2.5);
}

TEST_F(MainQueueTest, RunsInDueOrderIncludingWorkPostedOnTheWay) {
  QStringList log;
  q.postAfter(3, [&] { log << "c"; });
  q.postAfter(1, [&] {
    log << "a";
    q.postAfter(1, [&] { log << "b"; });     // due at 2
    q.postAfter(5, [&] { log << "late"; });  // due at 6
  });
  // Advancing to 4 runs a at 1, b at 2 and c at 3; late, due at 6, stays pending.
  q.advance(4);
  EXPECT_EQ(log, (QStringList{"a", "b", "c"}));
  EXPECT_EQ(q.pendingCount(), 1);
}

TEST_F(MainQueueTest, CancelledWorkNeverRuns) {
  int runs = 0;
  auto id = q.postAfter(1, [&] { ++runs; });
  EXPECT_TRUE(q.isPending(id));
  q.cancel(id);
  q.cancel(id);
  q.cancel(9999);
  q.advance(2);
  EXPECT_EQ(runs, 0);
}

}  // namespace
