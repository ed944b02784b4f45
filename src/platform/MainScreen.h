#pragma once

#include <QSizeF>

// The size of the phone's main screen in points, as requests report it
// ("imgtype", "screenwidth", "screenhight"). The app shell sets it to its
// phone window's size at start-up; until then it is that window's default.
namespace MainScreen {

QSizeF bounds();
void setBounds(const QSizeF& size);

}  // namespace MainScreen
