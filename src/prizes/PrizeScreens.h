#pragma once

#include <QString>
#include <functional>

#include "core/ui/Routes.h"

class ViewController;

// The screens of the prize area, registered with the storyboard registry. The
// app calls registerScreens() once at start with the shell's report for a
// screen that does not exist yet; the prize screens send every target of
// theirs that is not registered (purchase, pay-type, sell, bank, offers) to
// that report. It also fills the prize routes other areas open
// (Routes::prizeDetail, buyPrize, choosePrizePayType, prizeOwnedWarning).
namespace PrizeScreens {

using MissingScreenHandler =
    std::function<void(const QString& storyboard, const QString& identifier)>;

// ("PrizeDetail", "PrizeDetailsViewController"): the prize detail screen.
void registerScreens(MissingScreenHandler missingScreen = {});

// Replaces the report of a missing screen (tests record the calls).
void setMissingScreenHandler(MissingScreenHandler handler);
// Reports a target that does not exist; only logged without a handler.
void reportMissingScreen(const QString& storyboard, const QString& identifier);

// The registered screen, or nullptr after reporting it missing.
ViewController* instantiateOrReport(const QString& storyboard, const QString& identifier);

}  // namespace PrizeScreens
