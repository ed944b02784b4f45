/*
 * Defines the logging category that the account screens write their warnings under.
 */
#include "usercentre/UserCentreLog.h"

Q_LOGGING_CATEGORY(lcUserCentre, "fl.usercentre")
