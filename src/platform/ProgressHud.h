#pragma once

#include <functional>

// The modal progress HUD as seen from code below the screens: models that
// must close it (a failed request whose screen expects that) call dismiss();
// the UI layer installs the handler that closes the real HUD. Without a
// handler dismiss() does nothing.
namespace ProgressHud {

void setDismissHandler(std::function<void()> handler);
void dismiss();

}  // namespace ProgressHud
