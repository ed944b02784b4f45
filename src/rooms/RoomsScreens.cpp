#include "rooms/RoomsScreens.h"

namespace RoomsScreens {

void registerScreens() {}

}  // namespace RoomsScreens
