/*
 * Defines the fl.community logging category that community screens warn through.
 */
#include "community/CommunityLog.h"

Q_LOGGING_CATEGORY(lcCommunity, "fl.community")
