#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>

#include "core/net/ServerSettings.h"
#include "payments/VexaPayPlugin.h"
#include "payments/VexaPayPluginDelegate.h"
#include "payments/VexaPayPluginKeys.h"
#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "payplugin/screens/PayPluginScreens.h"
#include "platform/DeviceInfo.h"
#include "platform/MainScreen.h"
#include "platform/NetworkActivity.h"
#include "platform/ui/Settle.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/ViewController.h"
#include "server/SandboxServer.h"
#include "server/SandboxTrades.h"

// Every line logged while it lives, debug included. Object addresses
// ("0x55d6...", Qt's own debug lines print them) are left out: their digits
// could look like anything the tests look for.
class LogCapture {
 public:
  LogCapture() {
    s_lines = &lines;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context,
                                           const QString& msg) {
      static const QRegularExpression address(QStringLiteral("0x[0-9a-fA-F]+"));
      if (s_lines)
        s_lines->append(QString::fromUtf8(context.category) + ": " + QString(msg).remove(address));
    });
  }
  ~LogCapture() {
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
    s_lines = nullptr;
  }
  QStringList lines;

 private:
  static inline QStringList* s_lines = nullptr;
  QtMessageHandler m_previous;
};

// The host screen of a payment: records each result the plugin hands back.
class HostScreen : public ViewController, public VexaPayPluginDelegate {
 public:
  void VexaPayPluginResult(const QVariantMap& result) override { results << result; }
  QList<QVariantMap> results;
  int code() const {
    return results.isEmpty() ? 0 : results.last().value(VexaPayPluginKeys::kVxResultStatus).toInt();
  }
  QString message() const {
    return results.isEmpty() ? QString()
                             : results.last().value(VexaPayPluginKeys::kVxResultMessage).toString();
  }
};

// A cashier or card-check screen stand-in (those screens come with their own issue).
class RoutedScreen : public ViewController {
 public:
  explicit RoutedScreen(const QString& name) : name(name) {}
  QString name;
};

// A phone window with a host screen, the plugin's screens and the sandbox
// with one open trade "T100" of 1.00 yuan for the first account.
class PayPluginTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MainScreen::setBounds(QSizeF(375, 667));
    ServerSettings::shared().load(ServerSettings::sampleFile());
    server = std::make_unique<SandboxServer>();
    ASSERT_TRUE(server->start(0));
    ServerSettings::shared().setBaseURL(server->baseURL());
    SandboxTrades::add(*server, "T100", 100, "金币充值", "10001");
    // A screen has settled without the answers the sandbox keeps back.
    Settle::setAwaited([this] {
      const HttpServer& http = server->http();
      return NetworkActivity::inFlight() - http.connectionsHeld() - http.connectionsDelayed();
    });
    PayPluginScreens::registerScreens();
    Storyboard::registerScreen(PayPluginScreens::kStoryboard, PayPluginScreens::kPayScreen,
                               [] { return new RoutedScreen(PayPluginScreens::kPayScreen); });
    Storyboard::registerScreen(PayPluginScreens::kStoryboard, PayPluginScreens::kCheckCardScreen,
                               [] { return new RoutedScreen(PayPluginScreens::kCheckCardScreen); });
    host = new HostScreen;
    window->setRootViewController(host);
  }
  void TearDown() override {
    VXTaskManager::defaultManager().removeTasks();
    // Let a payment under way end and its window go.
    VXPayEngine::sharedEngine().doCancel();
    advance(1.0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle::setAwaited({});
    server.reset();
    UiTest::TearDown();
  }

  QVariantMap params(const QString& member = "10001", const QString& trade = "T100") const {
    const QString partner = ServerSettings::shared().plainValue("payplugin", "partner_id");
    return {{VexaPayPluginKeys::kVxParamMode, "00"},
            {VexaPayPluginKeys::kParamSellerID, partner},
            {VexaPayPluginKeys::kParamMenberID, member},
            {VexaPayPluginKeys::kParamOrderID, trade}};
  }

  // Runs the clock in small steps, and the network, until `done` or `seconds`
  // of the manual clock passed. While a request is out the clock stands
  // still, so what its answer decides happens at the time the wait ends on
  // (an answer taken in mid-step would be up to a step older).
  bool runUntil(const std::function<bool()>& done, double seconds = 3.0) {
    for (double t = 0; t < seconds; t += 0.05) {
      if (done()) return true;
      sandboxWaitUntil([&] { return done() || NetworkActivity::inFlight() == 0; });
      if (done()) return true;
      advance(0.05);
      // The sandbox answers on this thread: give each step's requests the
      // time to be answered.
      sandboxWaitUntil(done, 30);
    }
    return done();
  }

  ViewController* topScreen() const {
    NavigationController* nav = VXPayEngine::sharedEngine().VXNav();
    return nav ? nav->topViewController() : nullptr;
  }
  int gatewayRequests() const {
    int n = 0;
    for (const auto& r : server->received())
      if (r.path == "/gateway") ++n;
    return n;
  }
  // Saves the window under build/screens/payplugin/ once it has settled.
  void save(const QString& name) {
    Settle::settle();
    QDir().mkpath(TestEnv::outputDir() + "/payplugin");
    window->grab().save(TestEnv::outputDir() + "/payplugin/" + name + ".png");
  }

  std::unique_ptr<SandboxServer> server;
  HostScreen* host = nullptr;
};
