/*
 * Tests the Qt-backed location source through the shared location manager. Each test installs a
 * source factory, so the next shareManager() call builds a QtLocationSource over a hand-driven
 * fake position source, or over none at all. The fake counts requestUpdate calls and records their
 * timeout, and its fix and fail methods push a position or an error back into the source. An
 * Answer records what the manager's completion block receives. Timing runs on the main queue's
 * manual clock, so a deadline fires only when a test advances that clock.
 */
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "community/QtLocationSource.h"
#include "platform/MainQueue.h"

namespace {

// A position source the test drives by hand.
class FakePositionSource : public PositionSource {
 public:
  // Read by hasPositioningMethod; false makes the source act as if no positioning service exists.
  bool methods = true;
  int requests = 0;
  // Starts at -1, so a test can tell requestUpdate was never called; the 5000 check below shows
  // the source's 5 s arrives here in milliseconds.
  int lastTimeout = -1;

  bool hasPositioningMethod() const override { return methods; }
  void requestUpdate(int timeout) override {
    ++requests;
    lastTimeout = timeout;
  }
  void stopUpdates() override {}
  // Feeds a position through the base class's positionUpdated, the same way a real source reports
  // a fix.
  void fix(double latitude, double longitude) { positionUpdated(PositionFix{latitude, longitude}); }
  void fail(Error error) { errorOccurred(error); }
};

// Keeps the last place and message a completion block received and how many times it ran, so a
// test can check it answered exactly once.
struct Answer {
  std::optional<Placemark> place;
  QString msg;
  int calls = 0;
  FLLocaltionManager::LocationBlock block() {
    // Captures this by pointer, so the Answer must outlive every call of the block.
    return [this](const std::optional<Placemark>& p, const QString& m) {
      place = p;
      msg = m;
      ++calls;
    };
  }
};

// The manager with the Qt-backed source over a fake (or missing) position source and
// an update timeout of 5 s on the manual clock.
class QtLocationSourceTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    // Drops any manager left from an earlier test, so the next shareManager() call uses this
    // test's factory.
    FLLocaltionManager::resetShareManager();
  }
  void TearDown() override {
    FLLocaltionManager::resetShareManager();
    // Clearing the factory after the reset keeps later tests from building sources that write
    // through this fixture's pointers.
    FLLocaltionManager::setSourceFactory({});
    AppFilesTest::TearDown();
  }
  FLLocaltionManager& managerWith(QtLocationSource::PositionSourceFactory positions) {
    // Runs when shareManager builds the manager; it keeps a raw pointer to the source the manager
    // owns, with a 5 s update timeout.
    FLLocaltionManager::setSourceFactory([this, positions](FLLocaltionManager& m) {
      auto s = std::make_unique<QtLocationSource>(m, positions, 5);
      source = s.get();
      return s;
    });
    return FLLocaltionManager::shareManager();
  }
  FLLocaltionManager& managerWithFake() {
    // fake is set only when the source calls this factory.
    return managerWith([this] {
      auto s = std::make_unique<FakePositionSource>();
      fake = s.get();
      return s;
    });
  }
  QtLocationSource* source = nullptr;
  FakePositionSource* fake = nullptr;
};

}  // namespace

TEST_F(QtLocationSourceTest, NoSourceOrNoMethodReadsAsServicesOff) {
  Answer none;
  // A factory returning nullptr stands for a platform with no position source: the answer comes at
  // once, with no place.
  managerWith([] { return nullptr; }).getCurrentLocation(none.block());
  EXPECT_EQ(none.calls, 1);
  EXPECT_FALSE(none.place);
  EXPECT_EQ(none.msg, FLLocaltionManager::kServicesOffText);

  // Resets so that the next managerWith call builds a fresh manager with a new factory.
  FLLocaltionManager::resetShareManager();
  FLLocaltionManager& m = managerWithFake();
  fake->methods = false;  // GeoClue's plugin, no service
  Answer noMethod;
  m.getCurrentLocation(noMethod.block());
  EXPECT_EQ(noMethod.calls, 1);
  EXPECT_EQ(noMethod.msg, FLLocaltionManager::kServicesOffText);
  // Without a positioning method, the source never asks the fake for an update.
  EXPECT_EQ(fake->requests, 0);
}

TEST_F(QtLocationSourceTest, FailureOrNoFixInTimeAnswersAsServicesOff) {
  FLLocaltionManager& m = managerWithFake();
  struct Case {
    const char* what;
    std::function<void()> end;
  };
  // Each case ends the request differently: an error from the fake, or letting the 5 s deadline
  // pass with no fix.
  const Case cases[] = {
      {"timeout", [this] { fake->fail(PositionSource::Error::Timeout); }},
      {"unknown error", [this] { fake->fail(PositionSource::Error::Unknown); }},
      {"silent source", [] { MainQueue::main().advance(5); }},
  };
  for (const Case& c : cases) {
    Answer a;
    m.getCurrentLocation(a.block());
    EXPECT_TRUE(source->isUpdating()) << c.what;
    EXPECT_EQ(fake->lastTimeout, 5000) << c.what;
    // 4.9 s is just under the 5 s deadline, so nothing may have answered yet; the silent case then
    // advances 5 more and crosses it.
    MainQueue::main().advance(4.9);
    EXPECT_EQ(a.calls, 0) << c.what;
    c.end();
    EXPECT_EQ(a.calls, 1) << c.what;
    EXPECT_FALSE(a.place) << c.what;
    EXPECT_EQ(a.msg, FLLocaltionManager::kServicesOffText) << c.what;
    EXPECT_FALSE(source->isUpdating()) << c.what;
    // The completion was dropped, and the deadline with it.
    fake->fix(22.5, 113.9);
    // A late fix followed by a long wait must not call the block again, which shows the finished
    // request left no completion or timer behind.
    MainQueue::main().advance(10);
    EXPECT_EQ(a.calls, 1) << c.what;
  }
  // One update request per case, so 3 in all.
  EXPECT_EQ(fake->requests, 3);

  // Access refused: off at once from then on.
  Answer refused;
  m.getCurrentLocation(refused.block());
  // After an Access error the source answers off without another requestUpdate, so the count ends
  // at 4 instead of 5.
  fake->fail(PositionSource::Error::Access);
  EXPECT_EQ(refused.calls, 1);
  Answer later;
  m.getCurrentLocation(later.block());
  EXPECT_EQ(later.calls, 1);
  EXPECT_EQ(later.msg, FLLocaltionManager::kServicesOffText);
  EXPECT_EQ(fake->requests, 4);
}

TEST_F(QtLocationSourceTest, AFixEndsTheRequestAndIsGeocoded) {
  FLLocaltionManager& m = managerWithFake();
  Answer a;
  m.getCurrentLocation(a.block());
  m.getCurrentLocation(a.block());  // one request under way at a time
  // Both calls hand over a block for the same Answer, and calls ends at 1, so the second call
  // neither starts a request nor gets its own answer.
  EXPECT_EQ(fake->requests, 1);
  fake->fix(22.5, 113.9);
  EXPECT_FALSE(source->isUpdating());
  // The result is checked only after the main queue is drained.
  MainQueue::main().drain();
  // This Qt has no reverse geocoding: the geocoder's error domain, no place.
  EXPECT_EQ(a.calls, 1);
  EXPECT_FALSE(a.place);
  EXPECT_EQ(a.msg, QtLocationSource::kGeocodeErrorDomain);
  MainQueue::main().advance(10);  // no deadline left behind
  EXPECT_EQ(a.calls, 1);
}

TEST_F(QtLocationSourceTest, TheDefaultSourceWithoutAServiceReadsAsServicesOff) {
  // The default source, as the app gets it from the position module.
  PositionModule* module = PositionModule::shared();
  ASSERT_TRUE(module);
  const auto probe = module->createDefaultSource();
  // The test is skipped where a real source has a positioning method, because the services-off
  // answer would not hold there.
  if (probe && probe->hasPositioningMethod())
    GTEST_SKIP() << "this machine has a working position source";
  Answer a;
  FLLocaltionManager::shareManager().getCurrentLocation(a.block());
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(a.msg, FLLocaltionManager::kServicesOffText);
}
