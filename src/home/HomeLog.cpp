/*
 * Defines the lcHome logging category, filtered under the name fl.home.
 */
#include "home/HomeLog.h"

Q_LOGGING_CATEGORY(lcHome, "fl.home")
