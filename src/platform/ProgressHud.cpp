/*
 * Keeps one process-wide dismiss handler that each setDismissHandler call replaces; dismiss() runs
 * it, or only logs when none is set.
 */
#include "platform/ProgressHud.h"

#include "platform/PlatformLog.h"

namespace {
std::function<void()>& handler() {
  static std::function<void()> h;
  return h;
}
}  // namespace

namespace ProgressHud {

void setDismissHandler(std::function<void()> h) {
  handler() = std::move(h);
}

void dismiss() {
  if (handler())
    handler()();
  else
    qCDebug(lcPlatform) << "progress HUD dismiss: no HUD installed";
}

}  // namespace ProgressHud
