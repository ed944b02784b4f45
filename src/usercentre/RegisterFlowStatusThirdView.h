#pragma once

#include "platform/ui/View.h"

// The closing page of a registration: the account exists and the app is
// signing the new user in.
class RegisterFlowStatusThirdView : public View {
  Q_OBJECT
 public:
  explicit RegisterFlowStatusThirdView(const QRectF& frame);
};
