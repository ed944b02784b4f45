#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/MediaModule.h"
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
TEST(AppModuleTest, TheWebAndMediaModulesLoad) {
  ASSERT_TRUE(WebModule::shared());
  EXPECT_EQ(WebModule::shared(), WebModule::shared());
  EXPECT_TRUE(MediaModule::shared());
  EXPECT_EQ(MediaModule::shared(), MediaModule::shared());
}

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
