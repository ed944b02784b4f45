/*
 * Defines the logging category that sharing code writes under.
 */
#include "sharing/SharingLog.h"

Q_LOGGING_CATEGORY(lcSharing, "fl.sharing")
