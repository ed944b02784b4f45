#include <gtest/gtest.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "CommunityTestSupport.h"
#include "community/OfferWallWebView.h"
#include "community/WPIntegralWallViewController.h"
#include "core/model/FLClient.h"
#include "core/net/FLEncrypt.h"
#include "core/net/OfficialSettings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"

#if defined(__SANITIZE_ADDRESS__)
// Chromium inside Qt WebEngine (built without the sanitizer) frees some of its
// objects through a base of another size, which ASan reports at the first page
// closed. Only that check is off for this binary; the others stay on.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "new_delete_type_mismatch=0";
}
#endif

namespace {

const QString kWallPath = "/ios/app/api";
const QString kOfferPath = "/ios/app/offer";
// Chromium's first start in a test process takes a few seconds.
constexpr int kPageWaitMs = 60000;

// Counts the links the desktop was asked to open for a scheme.
class AppLinkCatcher : public QObject {
  Q_OBJECT
 public:
  int opened = 0;
 public Q_SLOTS:
  void open(const QUrl&) { ++opened; }
};

class OfferWallTest : public CommunityScreenTest {
 protected:
  static void SetUpTestSuite() {
    // Run as root, Chromium starts only without its own sandbox.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
      qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  }
  void TearDown() override {
    closeAlerts();
    OfficialSettings::setShared(OfficialSettings());
    CommunityScreenTest::TearDown();
  }
  // The wall pushed over another screen, so that leaving it shows.
  WPIntegralWallViewController* openOverAnother() {
    auto* first = new BaseViewController;
    auto* nav = new BaseNavigationViewController(first);
    window->setRootViewController(nav);
    auto* wall = new WPIntegralWallViewController;
    nav->pushViewController(wall, false);
    advance(0.1);
    return wall;
  }
  // The wall's browser (the web module's view).
  static QWebEngineView* engineOf(WPIntegralWallViewController* wall) {
    return qobject_cast<QWebEngineView*>(wall->webView()->engineView());
  }
  // A real click on the link: a navigation the page makes without the user's
  // gesture would not count as a step back to offer.
  static void clickLink(WPIntegralWallViewController* wall, const QString& id) {
    QWebEngineView* engine = engineOf(wall);
    ASSERT_TRUE(engine);
    std::optional<QPoint> centre;
    engine->page()->runJavaScript(
        QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                       "return [r.left+r.width/2, r.top+r.height/2];})()")
            .arg(id),
        [&](const QVariant& v) {
          const QVariantList xy = v.toList();
          if (xy.size() == 2) centre = QPoint(xy[0].toInt(), xy[1].toInt());
        });
    ASSERT_TRUE(sandboxWaitUntil([&] { return centre.has_value(); }, kPageWaitMs));
    QTest::mouseClick(engine->focusProxy(), Qt::LeftButton, {}, *centre);
  }
  // A page reaches the screen a little after it has loaded: waits until the
  // web view shows a picture that is not blank and not `before`.
  static QImage newPicture(WPIntegralWallViewController* wall, const QImage& before = QImage()) {
    QImage now;
    const bool shown = sandboxWaitUntil(
        [&] {
          now = engineOf(wall)->grab().toImage();
          if (now == before) return false;
          for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
              if (now.pixel(x, y) != now.pixel(0, 0)) return true;
          return false;
        },
        kPageWaitMs);
    EXPECT_TRUE(shown);
    return now;
  }
  static bool pageShown(WPIntegralWallViewController* wall, const QString& path) {
    return sandboxWaitUntil(
        [&] { return !wall->webView()->isLoading() && wall->webView()->url().path() == path; },
        kPageWaitMs);
  }
};

}  // namespace

// The wall shows the page the signed address asks for (the sandbox checks
// "key"), the spinner goes when it has loaded, and the back item walks the
// page history before it leaves the screen.
TEST_F(OfferWallTest, ShowsTheSignedPageAndGoesBackThroughItsHistory) {
  WPIntegralWallViewController* wall = openOverAnother();
  NavigationController* nav = wall->navigationController();
  ASSERT_TRUE(pageShown(wall, kWallPath));
  const QUrlQuery query(wall->webView()->url());
  EXPECT_EQ(query.queryItemValue("uid"), UserInfoItem::sharedUser().accountId());
  EXPECT_EQ(query.queryItemValue("idfa"), FLClient::getUDID());
  EXPECT_EQ(query.queryItemValue("openudid"), FLClient::getUDID());
  // The served page, not the sandbox's refusal of a bad signature.
  EXPECT_EQ(engineOf(wall)->title(), "免费赚摇币");
  EXPECT_TRUE(wall->activityView()->isHidden());
  EXPECT_FALSE(wall->activityView()->isAnimating());
  EXPECT_FALSE(wall->webView()->canGoBack());
  const QImage wallPicture = newPicture(wall);
  render("offer_wall");

  // An app's link on the page neither leaves the page nor starts a program.
  AppLinkCatcher catcher;
  QDesktopServices::setUrlHandler("xiaoxiaole", &catcher, "open");
  clickLink(wall, "open1");
  clickLink(wall, "offer1");
  ASSERT_TRUE(pageShown(wall, kOfferPath));
  QDesktopServices::unsetUrlHandler("xiaoxiaole");
  EXPECT_EQ(catcher.opened, 0);
  EXPECT_EQ(engineOf(wall)->title(), "应用详情");
  EXPECT_TRUE(wall->webView()->canGoBack());
  newPicture(wall, wallPicture);
  render("offer_wall_offer");

  wall->backAction();
  ASSERT_TRUE(pageShown(wall, kWallPath));
  EXPECT_EQ(nav->topViewController(), wall);
  wall->backAction();
  advance(0.5);
  EXPECT_NE(nav->topViewController(), wall);
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

// The spinner turns while the page loads; a page that fails only stops it.
TEST_F(OfferWallTest, SpinnerWhileLoadingAndNoMessageOnFailure) {
  HttpResponse hang;
  hang.hang = true;
  server().script(kWallPath, hang);
  auto* waiting = show(new WPIntegralWallViewController);
  ASSERT_TRUE(
      sandboxWaitUntil([&] { return waiting->activityView()->isAnimating(); }, kPageWaitMs));
  EXPECT_FALSE(waiting->activityView()->isHidden());
  EXPECT_TRUE(waiting->webView()->isLoading());
  render("offer_wall_loading");

  // Nothing listens on port 9 of this machine.
  OfficialSettings unreachable;
  unreachable.offerWallBase = "http://127.0.0.1:9";
  OfficialSettings::setShared(unreachable);
  auto* failing = show(new WPIntegralWallViewController);
  ASSERT_TRUE(sandboxWaitUntil([&] { return !failing->webView()->isLoading(); }, kPageWaitMs));
  EXPECT_TRUE(failing->activityView()->isHidden());
  EXPECT_FALSE(failing->activityView()->isAnimating());
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
}

#include "OfferWallTest.moc"
