/*
 * Defines lcApi, the logging category named "fl.api".
 */
#include "api/ApiLog.h"

Q_LOGGING_CATEGORY(lcApi, "fl.api")
