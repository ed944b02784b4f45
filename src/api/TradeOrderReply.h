#pragma once

#include "api/PaymentRecords.h"
#include "core/net/ApiEndpoint.h"
#include "core/net/BaseAPI.h"

// The reply of an order for the card plugin: (the order of "data", msg, Ok)
// on status "0", (an empty order, msg, Failed) on a refusal or a request that
// never reached the server. An order that went out and got no answer back
// ends Unanswered: with the balance used the server may have paid it.
APIResultBlock tradeOrderReply(TypedResultBlock<TradeOrderItem> result);
