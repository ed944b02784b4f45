#pragma once

#include <QObject>
#include <QVariantMap>

class ViewController;

// The card plugin's one entry point. `params` holds the VexaPayPluginKeys
// parameters; `delegate` (held weakly) implements VexaPayPluginDelegate and
// hears one result. False when the plugin's resources are missing.
class VexaPayPlugin {
 public:
  static bool startPay(const QVariantMap& params, ViewController* viewController,
                       QObject* delegate);
};
