#include "home/MyCollectView.h"

// Reuses the home title's layout, with the "我的收藏" text and a 0.2 s arrow turn.
const QString MyCollectView::kTitle = QStringLiteral("我的收藏");

MyCollectView::MyCollectView() : HomeTitleView(kTitle, kTurnSeconds) {}
