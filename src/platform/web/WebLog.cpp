/*
 * Defines lcWeb, the logging category of the web module's messages.
 */
#include "WebLog.h"

Q_LOGGING_CATEGORY(lcWeb, "fl.web")
