/*
 * Holds one process-wide payment engine in a function-local static; startPay forwards each payment
 * to it, and setEngine replaces it.
 */
#include "payments/VexaPayPlugin.h"

#include <utility>

#include "payments/PaymentsLog.h"

namespace {
VexaPayPlugin::Engine& engine() {
  static VexaPayPlugin::Engine installed;
  return installed;
}
}  // namespace

bool VexaPayPlugin::startPay(const QVariantMap& params, ViewController* viewController,
                             QObject* delegate) {
  // An empty std::function means no engine was installed, so the call is logged and reported as
  // not started.
  if (!engine()) {
    qCWarning(lcPayments) << "card payment asked for, but no card plugin is installed";
    return false;
  }
  return engine()(params, viewController, delegate);
}

void VexaPayPlugin::setEngine(Engine e) {
  engine() = std::move(e);
}
