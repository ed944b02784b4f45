#pragma once

#include <QSizeF>

// The bounds of the phone's main screen in points, as requests report them.
// The desktop stand-in shows the app in a phone-sized window: the shell sets
// that window's logical size at start-up; until then it is 320 by 568.
namespace MainScreen {

QSizeF bounds();
void setBounds(const QSizeF& size);

}  // namespace MainScreen
