/*
 * Defines the logging category lcUi, named "fl.ui", for UI messages.
 */
#include "core/ui/UiLog.h"

Q_LOGGING_CATEGORY(lcUi, "fl.ui")
