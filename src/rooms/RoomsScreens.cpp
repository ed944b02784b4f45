#include "rooms/RoomsScreens.h"

#include "core/ui/BaseViewController.h"
#include "core/ui/FLNavBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "prizes/PrizeDetailsViewController.h"
#include "rooms/BoAwardHistoryViewController.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardOpenedRoomViewController.h"
#include "rooms/BoAwardViewController.h"

namespace RoomsScreens {

void registerScreens() {
  Storyboard::registerScreen(
      BoAwardViewController::kStoryboard, BoAwardViewController::kIdentifier,
      [] { return new BaseNavigationViewController(new BoAwardViewController); });
  registerRoomScreens();
}

void registerRoomScreens() {
  using History = BoAwardHistoryViewController;
  Storyboard::registerScreen(History::kStoryboard, History::kNavIdentifier, [] {
    return new BaseNavigationViewController(new BoAwardHistoryViewController);
  });
  Storyboard::registerScreen(History::kStoryboard, History::kIdentifier,
                             [] { return new BoAwardHistoryViewController; });
  Storyboard::registerScreen(BoAwardNotOpendViewController::kStoryboard,
                             BoAwardNotOpendViewController::kIdentifier,
                             [] { return new BoAwardNotOpendViewController; });
  Storyboard::registerScreen(BoAwardOpenedRoomViewController::kStoryboard,
                             BoAwardOpenedRoomViewController::kIdentifier,
                             [] { return new BoAwardOpenedRoomViewController; });
}

bool pushPrizeDetail(ViewController* from, const QString& prizemessageid) {
  NavigationController* nav = from ? from->navigationController() : nullptr;
  if (!nav) return false;
  ViewController* screen = UIViewControllerFLNavBar::getControllerByStoryboardName(
      PrizeDetailsViewController::kStoryboard, PrizeDetailsViewController::kIdentifier);
  auto* detail = qobject_cast<PrizeDetailsViewController*>(screen);
  if (!detail) {
    delete screen;
    return false;
  }
  detail->setPrizeFromType(2);
  detail->setPrizeID(prizemessageid);
  detail->setExchangeID(prizemessageid);
  nav->pushViewController(detail, true);
  return true;
}

}  // namespace RoomsScreens
