#pragma once

#include <QString>
#include <QVariantMap>

// How a payment through the payment app ended. Processing (8000) is an
// outcome of its own: the money may still arrive, so the screen neither
// offers to pay again nor treats it as a failure.
enum class AliPayOutcome { Paid, Processing, Failed };

// What a paying screen implements to hear the outcome of its order.
class AliOrderManageDelegate {
 public:
  virtual ~AliOrderManageDelegate() = default;
  // `result` is the payment app's dictionary (empty when the order could not
  // be made), `msg` the text to show.
  virtual void AliPayPluginResult(const QVariantMap& result, const QString& msg,
                                  AliPayOutcome outcome) = 0;
};
