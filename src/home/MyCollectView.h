#pragma once

#include "home/HomeTitleView.h"

// The home screen's title in collection mode ("我的收藏"): the same button and
// arrow as the home title; its arrow turns in 0.2 s.
class MyCollectView : public HomeTitleView {
  Q_OBJECT
 public:
  static const QString kTitle;  // "我的收藏"
  static constexpr double kTurnSeconds = 0.2;
  MyCollectView();
};
