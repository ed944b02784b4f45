/*
 * Wires the prize area into the app's storyboard registry and routes, and keeps one process-wide
 * report for screens that are not registered. registerScreens() sets that report, registers the
 * detail screen and the other prize screen groups, then fills the routes. Prize screens then use
 * instantiateOrReport(), which builds a registered screen or logs the target and passes it to the
 * report.
 */
#include "prizes/PrizeScreens.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "prizes/PoolScreens.h"
#include "prizes/PrizeBuyingScreens.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeLog.h"
#include "prizes/PrizeOwnJudgeHelper.h"
#include "prizes/PrizePayFlow.h"
#include "prizes/PrizePayTableViewController.h"
#include "prizes/PrizePayTypePopView.h"

namespace PrizeScreens {
namespace {
// A function-local static, so the handler exists before any caller needs it; it starts empty until
// a caller sets one.
MissingScreenHandler& handler() {
  static MissingScreenHandler h;
  return h;
}

// The prize screens other areas open.
void fillRoutes() {
  Routes::prizeDetail.fill([](ViewController& from, PrizeDetailInputs inputs) {
    PoolScreens::pushPrizeDetail(&from, inputs);
  });
  // This does nothing without a navigation stack or a prize record, so the caller gets no feedback
  // in either case.
  Routes::buyPrize.fill([](ViewController& from, BuyPrizeInputs inputs) {
    NavigationController* nav = from.navigationController();
    if (!nav || !inputs.prize) return;
    auto* screen = new PrizePayTableViewController;
    screen->setPrizeInfo(*inputs.prize);
    screen->setPrizeID(inputs.prizeID);
    screen->setPaytype(inputs.paytype);
    nav->pushViewController(screen, true);
  });
  Routes::choosePrizePayType.fill([](ViewController& from, PrizePayTypeInputs inputs) {
    if (!inputs.prize) return;
    auto* popup = new PrizePayTypePopView;
    popup->setPrizeInfo(*inputs.prize);
    // The pop-up's integer choice becomes a bool for the caller: only choice 2 gives true. The
    // caller's callback is moved into the lambda, which owns it from then on.
    popup->payChosen = [chosen = std::move(inputs.chosen)](int choice) {
      if (chosen) chosen(choice == 2);
    };
    popup->present(from.view());
  });
  Routes::prizeOwnedWarning.fill([](ViewController& from, PrizeOwnedInputs inputs) {
    PrizeOwnJudgeHelper::create(&from)->showPrizeOwnedHint(std::move(inputs.buyAnyway));
  });
}
}  // namespace

void registerScreens(MissingScreenHandler missingScreen) {
  // An empty argument keeps whatever handler is already set, such as one a test installed before
  // this call.
  if (missingScreen) setMissingScreenHandler(std::move(missingScreen));
  Storyboard::registerScreen(PrizeDetailsViewController::kStoryboard,
                             PrizeDetailsViewController::kIdentifier,
                             [] { return new PrizeDetailsViewController; });
  PrizeBuyingScreens::registerScreens();
  PrizePayFlow::registerBoughtKind();
  PoolScreens::registerScreens();
  // Routes are filled last, after every screen they might push has been registered.
  fillRoutes();
}

void setMissingScreenHandler(MissingScreenHandler h) {
  handler() = std::move(h);
}

void reportMissingScreen(const QString& storyboard, const QString& identifier) {
  // The target is always logged, whether or not a handler is set.
  qCInfo(lcPrizes).noquote() << "target not available:" << storyboard << "/" << identifier;
  if (handler()) handler()(storyboard, identifier);
}

ViewController* instantiateOrReport(const QString& storyboard, const QString& identifier) {
  if (ViewController* screen = Storyboard::instantiate(storyboard, identifier)) return screen;
  reportMissingScreen(storyboard, identifier);
  return nullptr;
}

}  // namespace PrizeScreens
