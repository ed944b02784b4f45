/*
 * Defines lcModel, the "fl.model" logging category the model files log through.
 */
#include "core/model/ModelLog.h"

Q_LOGGING_CATEGORY(lcModel, "fl.model")
