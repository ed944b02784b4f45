/*
 * Hands a payment to the shared engine and returns the engine's answer unchanged.
 */
#include "payplugin/engine/VexaPayPlugin.h"

#include "payplugin/engine/VXPayEngine.h"

bool VexaPayPlugin::startPay(const QVariantMap& params, ViewController* viewController,
                             QObject* delegate) {
  return VXPayEngine::sharedEngine().startPay(params, viewController, delegate);
}
