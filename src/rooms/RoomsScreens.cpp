#include "rooms/RoomsScreens.h"

#include "core/ui/BaseViewController.h"
#include "platform/ui/Storyboard.h"
#include "rooms/BoAwardViewController.h"

namespace RoomsScreens {

void registerScreens() {
  Storyboard::registerScreen(
      BoAwardViewController::kStoryboard, BoAwardViewController::kIdentifier,
      [] { return new BaseNavigationViewController(new BoAwardViewController); });
}

}  // namespace RoomsScreens
