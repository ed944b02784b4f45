#include "usercentre/UsercentreLog.h"

Q_LOGGING_CATEGORY(lcUsercentre, "fl.usercentre")
