#pragma once

#include <QString>

#include "platform/ui/Label.h"

// A small red circle with a white count, at the top right of the view it
// marks. Putting a new badge on a view replaces the one it had.
class CountBadge : public Label {
  Q_OBJECT
 public:
  static constexpr double kHeight = 16;

  // Puts a badge showing `count` on `view`; returns it (owned by the view).
  static CountBadge* put(View* view, const QString& count);
  // The badge on `view`, or nullptr.
  static CountBadge* on(const View* view);

 private:
  CountBadge();
};
