#pragma once

#include "usercentre/ProfileChooseView.h"

// The head-image source: "拍照" gives 1 (hidden without a camera), "从相册选取" 2.
class PhotoTakeChooseView : public ProfileChooseView {
  Q_OBJECT
 public:
  explicit PhotoTakeChooseView(bool hasCamera);
};
