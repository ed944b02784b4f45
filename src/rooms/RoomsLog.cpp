/*
 * Defines the logging category that rooms code writes under.
 */
#include "rooms/RoomsLog.h"

Q_LOGGING_CATEGORY(lcRooms, "fl.rooms")
