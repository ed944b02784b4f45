#pragma once

#include <QObject>
#include <QVariantMap>
#include <functional>

class ViewController;

// The card plugin's one entry point. `params` holds the VexaPayPluginKeys
// parameters; `delegate` (held weakly) implements VexaPayPluginDelegate and
// hears one result. False when the plugin's resources are missing, or when no
// plugin is installed.
//
// The plugin installs itself (setEngine) when its screens are registered, so
// the areas that take card payments never depend on the plugin itself.
class VexaPayPlugin {
 public:
  using Engine = std::function<bool(const QVariantMap& params, ViewController* viewController,
                                    QObject* delegate)>;

  static bool startPay(const QVariantMap& params, ViewController* viewController,
                       QObject* delegate);

  // Installs the plugin that startPay() hands payments to.
  static void setEngine(Engine engine);
};
