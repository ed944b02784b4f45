/*
 * Defines the logging category lcPrizes for the prize screens.
 */
#include "prizes/PrizeLog.h"

Q_LOGGING_CATEGORY(lcPrizes, "fl.prizes")
