#include "PaymentSandbox.h"

#include <QCoreApplication>
#include <QPushButton>

#include "PaymentTestKeys.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ServerSettings.h"
#include "platform/AlipayDesktopService.h"
#include "platform/AlipayPageWindow.h"
#include "platform/CredentialStore.h"
#include "platform/MainScreen.h"
#include "server/SandboxServer.h"

PaymentSandbox::PaymentSandbox() = default;

PaymentSandbox::~PaymentSandbox() {
  stop();
}

bool PaymentSandbox::start() {
  CredentialStore::setShared(std::make_shared<InMemoryCredentialStore>());
  UserInfoItem::resetSharedUser();
  MainScreen::setBounds(QSizeF(375, 667));
  ServerSettings::shared().load(ServerSettings::sampleFile());
  PaymentTestKeys::installSandboxPair(m_keys.path());
  m_server = std::make_unique<SandboxServer>();
  if (!m_server->start(0)) return false;
  ServerSettings::shared().setBaseURL(m_server->baseURL());
  auto service = std::make_unique<AlipayDesktopService>(
      ServerSettings::shared().plainURL("alipay", "pay_page"));
  m_desktop = service.get();
  AlipayService::setShared(std::move(service));
  return true;
}

void PaymentSandbox::stop() {
  if (!m_server) return;
  AlipayService::setShared(nullptr);
  m_desktop = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  m_server.reset();
  UserInfoItem::resetSharedUser();
}

QPushButton* PaymentSandbox::button(const QString& title) const {
  if (!m_desktop || !m_desktop->window()) return nullptr;
  for (auto* b : m_desktop->window()->findChildren<QPushButton*>())
    if (b->text() == title && b->isVisible()) return b;
  return nullptr;
}
