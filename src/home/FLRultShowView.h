#pragma once

#include "platform/ui/View.h"

class FLRultView;

// The rules pop-up: a clear full-screen view on the front window holding the
// rules panel of the kind it is shown with. A tap anywhere slides it down by
// the screen's height and fades it out in 0.5 s; the window then frees it.
class FLRultShowView : public View {
  Q_OBJECT
 public:
  static constexpr double kCloseSeconds = 0.5;
  FLRultShowView();
  // Returns false when there is no window to show it on (it is freed later).
  bool show(int kind);
  void close();
  FLRultView* rultView() const { return m_rult; }

 private:
  FLRultView* m_rult;
  bool m_closing = false;
};
