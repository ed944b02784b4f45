#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class AlipayDesktopService;
class QPushButton;
class SandboxServer;

// What a test paying end to end stands on: the sample settings with a fresh
// payment key pair, the sandbox server, and the desktop payment app on the
// server's page, with no user signed in.
class PaymentSandbox {
 public:
  PaymentSandbox();
  ~PaymentSandbox();

  // False when the server did not start.
  bool start();
  // Uninstalls the payment app, stops the server and signs the user out.
  void stop();

  // The visible button titled `title` on the payment app's window, if one is open.
  QPushButton* button(const QString& title) const;

  QString keyDir() const { return m_keys.path(); }
  SandboxServer* server() const { return m_server.get(); }
  AlipayDesktopService* desktop() const { return m_desktop; }

 private:
  QTemporaryDir m_keys;
  std::unique_ptr<SandboxServer> m_server;
  AlipayDesktopService* m_desktop = nullptr;
};
