/*
 * Defines the logging category lcPayScreens as "fl.payplugin.screens".
 */
#include "payplugin/screens/PayScreensLog.h"

Q_LOGGING_CATEGORY(lcPayScreens, "fl.payplugin.screens")
