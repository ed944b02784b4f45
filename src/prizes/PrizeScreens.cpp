#include "prizes/PrizeScreens.h"

#include "platform/ui/Storyboard.h"
#include "prizes/PoolScreens.h"
#include "prizes/PrizeBuyingScreens.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeLog.h"

namespace PrizeScreens {
namespace {
MissingScreenHandler& handler() {
  static MissingScreenHandler h;
  return h;
}
}  // namespace

void registerScreens(MissingScreenHandler missingScreen) {
  if (missingScreen) setMissingScreenHandler(std::move(missingScreen));
  Storyboard::registerScreen(PrizeDetailsViewController::kStoryboard,
                             PrizeDetailsViewController::kIdentifier,
                             [] { return new PrizeDetailsViewController; });
  PrizeBuyingScreens::registerScreens();
  PoolScreens::registerScreens();
}

void setMissingScreenHandler(MissingScreenHandler h) {
  handler() = std::move(h);
}

void reportMissingScreen(const QString& storyboard, const QString& identifier) {
  qCInfo(lcPrizes).noquote() << "target not available:" << storyboard << "/" << identifier;
  if (handler()) handler()(storyboard, identifier);
}

ViewController* instantiateOrReport(const QString& storyboard, const QString& identifier) {
  if (ViewController* screen = Storyboard::instantiate(storyboard, identifier)) return screen;
  reportMissingScreen(storyboard, identifier);
  return nullptr;
}

void giveToFriend(ViewController& from, GiveToFriendInputs inputs) {
  if (!Routes::giveToFriend.filled()) {
    reportMissingScreen(QStringLiteral("MyFriends"), QStringLiteral("MyFriendsViewController"));
    return;
  }
  Routes::giveToFriend.open(from, std::move(inputs));
}

}  // namespace PrizeScreens
