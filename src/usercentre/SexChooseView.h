#pragma once

#include "usercentre/ProfileChooseView.h"

// The sex chooser: "男" gives 1, "女" 2.
class SexChooseView : public ProfileChooseView {
  Q_OBJECT
 public:
  SexChooseView();
};
