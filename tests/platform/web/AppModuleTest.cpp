#include <gtest/gtest.h>
#include <unistd.h>

#include <QList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>

#include "platform/MediaModule.h"
#include "platform/PositionModule.h"
#include "platform/SensorModule.h"
#include "platform/WebModule.h"

#if defined(__SANITIZE_ADDRESS__)
// Chromium inside Qt WebEngine (built without the sanitizer) frees some of its
// objects through a base of another size, which ASan reports at the first page
// closed. Only that check is off for this binary; the others stay on.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "new_delete_type_mismatch=0";
}
#endif

namespace {

// Chromium's first start in a process takes a few seconds.
constexpr int kPageWaitMs = 60000;

// The modules loaded on first use are found where the build put them and hand
// out their parts.
TEST(AppModuleTest, TheModulesLoad) {
  ASSERT_TRUE(WebModule::shared());
  EXPECT_EQ(WebModule::shared(), WebModule::shared());
  EXPECT_TRUE(MediaModule::shared());
  EXPECT_EQ(MediaModule::shared(), MediaModule::shared());
  EXPECT_TRUE(PositionModule::shared());
  EXPECT_EQ(PositionModule::shared(), PositionModule::shared());
#ifdef FL_HAVE_SENSORS_MODULE
  EXPECT_TRUE(SensorModule::shared());
  EXPECT_EQ(SensorModule::shared(), SensorModule::shared());
#else
  EXPECT_FALSE(SensorModule::shared());  // the app shakes from the keyboard only
#endif
}

// The default position source, where Qt has one, answers a request: here
// (GeoClue's plugin, no GeoClue service) with no method and a timeout.
TEST(AppModuleTest, ThePositionSourceAnswersARequest) {
  const auto source = PositionModule::shared()->createDefaultSource();
  if (!source) GTEST_SKIP() << "Qt has no position plugin here";
  if (source->hasPositioningMethod()) GTEST_SKIP() << "this machine has a working position source";
  std::optional<PositionSource::Error> error;
  bool positioned = false;
  source->errorOccurred = [&](PositionSource::Error e) { error = e; };
  source->positionUpdated = [&](const std::optional<PositionFix>&) { positioned = true; };
  source->requestUpdate(200);
  ASSERT_TRUE(QTest::qWaitFor([&] { return error.has_value(); }, 10000));
  EXPECT_EQ(*error, PositionSource::Error::Timeout);
  EXPECT_FALSE(positioned);
}

#ifdef FL_HAVE_SENSORS_MODULE
// The accelerometer's readings reach the app with their time in seconds (here
// from Qt's dummy backend: a steady stream at rest).
TEST(AppModuleTest, TheAccelerometerReportsReadings) {
  std::unique_ptr<Accelerometer> sensor = SensorModule::shared()->createAccelerometer();
  if (!sensor) GTEST_SKIP() << "no accelerometer backend here";
  QList<double> times;
  sensor->readingChanged = [&](double, double, double, double seconds) { times << seconds; };
  EXPECT_FALSE(sensor->isActive());
  sensor->start();
  EXPECT_TRUE(sensor->isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return times.size() >= 3; }, 10000));
  EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
  EXPECT_LT(times.last() - times.first(), 10.0);  // seconds, not microseconds
}
#endif

// This binary does not link Chromium: the web module brings it in after the
// application exists, and its pages load (here, fail to: nothing listens on
// port 1) in both kinds of page.
TEST(AppModuleTest, WebPagesWorkInAProcessThatDidNotLinkChromium) {
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  WebModule* web = WebModule::shared();
  ASSERT_TRUE(web);
  const QUrl nowhere("http://127.0.0.1:1/");

  QWidget host;
  WebBrowser* browser = web->createBrowser(&host);
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->widget()->parent(), &host);
  std::optional<bool> loaded;
  browser->didFinishLoad = [&](bool ok) { loaded = ok; };
  browser->load(nowhere);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }, kPageWaitMs));
  EXPECT_FALSE(*loaded);

  std::unique_ptr<QWidget> window;
  PaymentPageWindow* page = web->createPaymentWindow(nowhere, "fernlight");
  ASSERT_TRUE(page);
  window.reset(page->widget());
  bool failed = false;
  page->loadFailed = [&] { failed = true; };
  page->post("order=1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed; }, kPageWaitMs));
}

}  // namespace
