#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "server/HttpServer.h"

class SandboxServer;

// The gateway's payment services for the card plugin's cashier: the SMS code
// ("getVerifyCode", always "123456", no SMS is sent), paying with a bound card
// ("mobileBindPay") or a new one ("mobilePay", "isBind" "1" binds it), the
// bound cards those bindings add to "queryBindCard", and "queryTradeInfo"
// while a payment taken for the trade is followed. Outcomes by the sample
// cards of data/gateway/samplecards.json; a pending payment's deduction fails
// after a while on the server's clock. Nothing for other services or trades
// (the caller answers those).
std::optional<HttpResponse> gatewayPayService(SandboxServer& server, const QString& service,
                                              const QVariantMap& form);
