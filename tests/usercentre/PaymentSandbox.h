#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class AlipayDesktopService;
class QWebEngineView;
class SandboxServer;

// What a test paying end to end stands on: the sample settings with a fresh
// payment key pair, the sandbox server (on a clock of its own the test moves),
// and the desktop payment app on the server's page, with no user signed in.
// The page is a real web view: the test reads and clicks it with JavaScript.
class PaymentSandbox {
 public:
  PaymentSandbox();
  ~PaymentSandbox();

  // False when the server did not start.
  bool start();
  // Uninstalls the payment app, stops the server and signs the user out.
  void stop();

  // Runs `script` on the payment page and waits for its value; an invalid
  // value when no page is open or it did not answer.
  QVariant evaluate(const QString& script) const;
  // Waits until the open page shows the four answers of an order.
  bool waitForOrderPage() const;
  // Waits until the open page's text contains `text`.
  bool waitForPageText(const QString& text) const;
  // Clicks the answer button with that result code ("确认付款" is 9000...).
  bool choose(int resultStatus) const;
  // Clicks the page's link titled `title`.
  bool clickLink(const QString& title) const;
  // Saves the page window once the page has painted; false when it never did.
  bool savePageWindow(const QString& path) const;

  // The open payment window's web view, or nullptr.
  QWebEngineView* pageView() const;

  // Moves the server's clock on and runs what fell due.
  void advanceServerClock(qint64 ms);

  QString keyDir() const { return m_keys.path(); }
  SandboxServer* server() const { return m_server.get(); }
  AlipayDesktopService* desktop() const { return m_desktop; }

 private:
  // Runs a script that clicks something and answers whether it did.
  bool click(const QString& script) const;

  QTemporaryDir m_keys;
  std::unique_ptr<SandboxServer> m_server;
  AlipayDesktopService* m_desktop = nullptr;
  std::shared_ptr<qint64> m_clockMs = std::make_shared<qint64>(0);
};
