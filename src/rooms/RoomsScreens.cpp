/*
 * Registers the treasure-room screens with the storyboard, so each name builds a new controller on
 * every request, then registers the join check kinds.
 */
#include "rooms/RoomsScreens.h"

#include "core/ui/BaseViewController.h"
#include "platform/ui/Storyboard.h"
#include "rooms/BoAwardHistoryViewController.h"
#include "rooms/BoAwardJoinChecks.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardOpenedRoomViewController.h"
#include "rooms/BoAwardViewController.h"

namespace RoomsScreens {

void registerScreens() {
  // The lobby comes wrapped in its own navigation controller.
  Storyboard::registerScreen(
      BoAwardViewController::kStoryboard, BoAwardViewController::kIdentifier,
      [] { return new BaseNavigationViewController(new BoAwardViewController); });
  registerRoomScreens();
  BoAwardJoinChecks::registerKinds();
}

void registerRoomScreens() {
  using History = BoAwardHistoryViewController;
  // The history has two names: one gives it inside a navigation controller, the other gives the
  // bare controller.
  Storyboard::registerScreen(History::kStoryboard, History::kNavIdentifier, [] {
    return new BaseNavigationViewController(new BoAwardHistoryViewController);
  });
  Storyboard::registerScreen(History::kStoryboard, History::kIdentifier,
                             [] { return new BoAwardHistoryViewController; });
  // The unopened and opened room screens are registered bare, with a new instance per request.
  Storyboard::registerScreen(BoAwardNotOpendViewController::kStoryboard,
                             BoAwardNotOpendViewController::kIdentifier,
                             [] { return new BoAwardNotOpendViewController; });
  Storyboard::registerScreen(BoAwardOpenedRoomViewController::kStoryboard,
                             BoAwardOpenedRoomViewController::kIdentifier,
                             [] { return new BoAwardOpenedRoomViewController; });
}

}  // namespace RoomsScreens
