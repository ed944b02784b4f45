/*
 * Defines the logging category under which the payment engine's messages are written.
 */
#include "payplugin/engine/PayEngineLog.h"

Q_LOGGING_CATEGORY(lcPayEngine, "fl.payplugin.engine")
