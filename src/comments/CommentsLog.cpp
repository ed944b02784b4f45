/*
 * Defines the logging category that the comment widgets send their debug output to.
 */
#include "comments/CommentsLog.h"

Q_LOGGING_CATEGORY(lcComments, "fl.comments")
