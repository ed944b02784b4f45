/*
 * Defines the logging category under which gateway request messages are written.
 */
#include "payplugin/gateway/PayGatewayLog.h"

Q_LOGGING_CATEGORY(lcPayGateway, "fl.payplugin.gateway")
