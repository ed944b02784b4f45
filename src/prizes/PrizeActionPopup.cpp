/*
 * Loads a nib view by name and returns it as a PrizeActionPopup. A view of any other kind is
 * disposed, the name is reported as missing, and null is returned.
 */
#include "prizes/PrizeActionPopup.h"

#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"
#include "prizes/PrizeScreens.h"

PrizeActionPopup* PrizeActionPopup::load(const QString& nibName) {
  View* view = Nib::instantiate(nibName);
  if (auto* popup = dynamic_cast<PrizeActionPopup*>(view)) return popup;
  if (view) view->dispose();
  PrizeScreens::reportMissingScreen(QStringLiteral("nib"), nibName);
  return nullptr;
}
