/*
 * Defines the Qt logging category lcKit, named fl.platform.ui.
 */
#include "platform/ui/KitLog.h"

Q_LOGGING_CATEGORY(lcKit, "fl.platform.ui")
