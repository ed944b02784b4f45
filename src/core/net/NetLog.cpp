/*
 * Defines the "fl.net" logging category used by the network layer's messages.
 */
#include "core/net/NetLog.h"

Q_LOGGING_CATEGORY(lcNet, "fl.net")
