#pragma once

#include <QString>
#include <functional>

// What a gateway task needs of the payment under way: the engine provides it
// (VXTaskManager::setContextProvider) so that the gateway does not depend on
// the engine.
struct VXGatewayContext {
  QString address;    // the gateway's full address
  QString partnerId;  // the merchant's partner id
  QString memberId;   // the host's user ("partnerUserId")
  QString signKey;    // the merchant's MD5 sign key; used only inside the sign
  std::function<void(const QString& text)> waitingAlert;
  std::function<void()> hideWaitingAlert;
};
