#pragma once

#include <QSizeF>

// The size of the phone's main screen in points: what requests report
// ("imgtype", "screenwidth", "screenhight") and what the UI kit's Screen lays
// out. 375 x 667 unless FL_SCREEN_SIZE ("320x568") or setBounds() says otherwise.
namespace MainScreen {

QSizeF bounds();
void setBounds(const QSizeF& size);

}  // namespace MainScreen
