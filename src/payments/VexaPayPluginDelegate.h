#pragma once

#include <QVariantMap>

// What the host screen implements to hear the plugin's one result:
// {"__kVxResultStatus__": code (int), "__kVxResultMessage__": text}.
// 200 paid, 201 processing, 300 cancelled, 400 failed, 401 could not start.
class VexaPayPluginDelegate {
 public:
  virtual ~VexaPayPluginDelegate() = default;
  virtual void VexaPayPluginResult(const QVariantMap& result) = 0;
};
