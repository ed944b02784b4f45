#pragma once

#include <QString>
#include <QVariantMap>

#include "payments/VexaPayPluginKeys.h"

// The result's two values, read here once for the host screens.
struct VexaPayResult {
  int status = 0;
  QString message;
  static VexaPayResult of(const QVariantMap& result) {
    return {result.value(VexaPayPluginKeys::kVxResultStatus).toInt(),
            result.value(VexaPayPluginKeys::kVxResultMessage).toString()};
  }
};

// What the host screen implements to hear the plugin's one result:
// {"__kVxResultStatus__": code (int), "__kVxResultMessage__": text}.
// 200 paid, 201 processing, 300 cancelled, 400 failed, 401 could not start.
class VexaPayPluginDelegate {
 public:
  virtual ~VexaPayPluginDelegate() = default;
  virtual void VexaPayPluginResult(const QVariantMap& result) = 0;
};
