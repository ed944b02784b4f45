/*
 * Builds and drives the end-to-end payment sandbox. start installs in-memory credentials, a fixed
 * screen size, the sample settings with a test key pair, a sandbox server that reads a clock the
 * test controls, and the desktop payment service; stop takes these down. All page helpers go
 * through evaluate, which runs JavaScript in the payment window's web view and keeps waiting until
 * the answer arrives, the view is gone, or the time runs out. pageView is looked up again on every
 * call because the window can close at any moment, for example after a click that ends the
 * payment.
 */
#include "PaymentSandbox.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "PaymentTestKeys.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ServerSettings.h"
#include "payments/AlipayPageSettings.h"
#include "platform/CredentialStore.h"
#include "platform/MainScreen.h"
#include "platform/payapp/AlipayDesktopService.h"
#include "server/SandboxServer.h"

namespace {
// Web pages load on the wall clock (Chromium runs in processes of its own).
constexpr int kPageWaitMs = 15000;

bool painted(const QImage& image) {
  // The page paints its blue header (left of its title): a blank (white)
  // view has not painted yet.
  if (image.isNull()) return false;
  const QColor header = image.pixelColor(10, 10);
  return header.blue() > 200 && header.red() < 100;
}
}  // namespace

PaymentSandbox::PaymentSandbox() = default;

PaymentSandbox::~PaymentSandbox() {
  stop();
}

bool PaymentSandbox::start() {
  CredentialStore::setShared(std::make_shared<InMemoryCredentialStore>());
  UserInfoItem::resetSharedUser();
  MainScreen::setBounds(QSizeF(375, 667));
  ServerSettings::shared().load(ServerSettings::sampleFile());
  // The key paths are written into the settings after load, so they point at this sandbox's
  // temporary directory, which lives as long as the sandbox does.
  PaymentTestKeys::installSandboxPair(m_keys.path());
  m_server = std::make_unique<SandboxServer>();
  // The lambda holds its own copy of the shared pointer, so the server always sees the value
  // advanceServerClock sets, even if the server keeps the lambda after the sandbox is gone.
  m_server->http().setClock([clock = m_clockMs] { return *clock; });
  if (!m_server->start(0)) return false;
  // The base URL is taken from the server only once it has started.
  ServerSettings::shared().setBaseURL(m_server->baseURL());
  auto service = std::make_unique<AlipayDesktopService>(alipayPageSettings);
  // The raw pointer is kept before ownership moves into the shared slot; stop clears both
  // together.
  m_desktop = service.get();
  AlipayService::setShared(std::move(service));
  return true;
}

void PaymentSandbox::stop() {
  // The destructor calls stop again after an explicit stop; because m_server is already null, that
  // second call does nothing.
  if (!m_server) return;
  AlipayService::setShared(nullptr);
  m_desktop = nullptr;
  // Deferred deletions posted while the service was uninstalled run now, before the server is
  // destroyed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  m_server.reset();
  UserInfoItem::resetSharedUser();
}

QVariant PaymentSandbox::evaluate(const QString& script) const {
  // QPointer turns null if the view is destroyed during the wait, so the wait ends instead of
  // touching a dead view.
  QPointer<QWebEngineView> view = pageView();
  if (!view) return {};
  struct Answer {
    bool done = false;
    QVariant value;
  };
  // The answer is shared because the callback may fire after evaluate has timed out and returned;
  // the callback keeps the answer alive.
  auto answer = std::make_shared<Answer>();
  view->page()->runJavaScript(script, [answer](const QVariant& value) {
    answer->value = value;
    answer->done = true;
  });
  sandboxWaitUntil([&] { return answer->done || !view; }, kPageWaitMs);
  return answer->value;
}

bool PaymentSandbox::waitForOrderPage() const {
  return sandboxWaitUntil(
      [this] {
        // While the page is loading, evaluate returns an invalid value, whose toInt() is 0, so the
        // wait goes on until all four choice buttons exist.
        return evaluate("document.querySelectorAll('button[name=choice]').length").toInt() == 4;
      },
      kPageWaitMs);
}

bool PaymentSandbox::waitForPageText(const QString& text) const {
  return sandboxWaitUntil(
      [&] {
        return evaluate("document.body ? document.body.innerText : ''").toString().contains(text);
      },
      kPageWaitMs);
}

bool PaymentSandbox::choose(int resultStatus) const {
  // The script returns false when no button carries that value, so an unknown code returns false
  // rather than throwing.
  return click(QStringLiteral("(function() {"
                              "  const b = document.querySelector('button[value=\"%1\"]');"
                              "  if (!b) return false;"
                              "  b.click();"
                              "  return true;"
                              "})()")
                   .arg(resultStatus));
}

bool PaymentSandbox::clickLink(const QString& title) const {
  return click(QStringLiteral("(function() {"
                              "  for (const a of document.querySelectorAll('a'))"
                              "    if (a.innerText.trim() === '%1') { a.click(); return true; }"
                              "  return false;"
                              "})()")
                   .arg(title));
}

bool PaymentSandbox::click(const QString& script) const {
  if (!pageView()) return false;
  // A click that ends the payment can close the window before the script's
  // answer comes back: the window having gone counts as clicked.
  return evaluate(script).toBool() || !pageView();
}

bool PaymentSandbox::savePageWindow(const QString& path) const {
  QPointer<QWebEngineView> view = pageView();
  if (!view) return false;
  QImage shot;
  // The window is grabbed again on each poll until it has painted or the view is gone; `shot`
  // keeps the last grab.
  sandboxWaitUntil(
      [&] {
        if (!view) return true;
        shot = view->grab().toImage();
        return painted(shot);
      },
      kPageWaitMs);
  return painted(shot) && shot.save(path);
}

QWebEngineView* PaymentSandbox::pageView() const {
  // m_desktop is null before start and after stop, so this returns nullptr then.
  QWidget* window = m_desktop ? m_desktop->window() : nullptr;
  return window ? window->findChild<QWebEngineView*>() : nullptr;
}

void PaymentSandbox::advanceServerClock(qint64 ms) {
  *m_clockMs += ms;
  // Tasks whose time falls at or before the new clock value run here, and only when a server
  // exists.
  if (m_server) m_server->runDueTasks();
}
