/*
 * Holds the shared SMS sender, which is never null: a NoSmsSender at first, and a fresh one after
 * setShared(nullptr).
 */
#include "platform/SmsSender.h"

namespace {
std::shared_ptr<SmsSender>& sharedSender() {
  static std::shared_ptr<SmsSender> sender = std::make_shared<NoSmsSender>();
  return sender;
}
}  // namespace

std::shared_ptr<SmsSender> SmsSender::shared() {
  return sharedSender();
}

void SmsSender::setShared(std::shared_ptr<SmsSender> sender) {
  sharedSender() = sender ? std::move(sender) : std::make_shared<NoSmsSender>();
}
