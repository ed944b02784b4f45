#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "server/HttpServer.h"

class SandboxServer;

// The gateway's card services for the card plugin: "querySupportBank" (the
// supported banks, debit cards first, with icons served under /images/; or,
// with "bankAccountNo", the bank of that number by its prefix, from
// data/gateway/banks.json) and "validateBankCard" (the holder, ID number,
// mobile and, for a credit card, validity (YYMM) and CVN2 checked against
// data/gateway/samplecards.json). Nothing for other services.
std::optional<HttpResponse> gatewayCardService(SandboxServer& server, const QString& service,
                                               const QVariantMap& form);
