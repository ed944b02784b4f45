/*
 * Holds the shared push client, created as an IdlePushClient on first use and again after
 * setShared(nullptr).
 */
#include "platform/PushClient.h"

namespace {
std::shared_ptr<PushClient>& sharedClient() {
  static std::shared_ptr<PushClient> client;
  return client;
}
}  // namespace

PushClient& PushClient::shared() {
  if (!sharedClient()) sharedClient() = std::make_shared<IdlePushClient>();
  return *sharedClient();
}

void PushClient::setShared(std::shared_ptr<PushClient> client) {
  sharedClient() = std::move(client);
}
