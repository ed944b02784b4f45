#pragma once

#include "platform/ui/View.h"

class HongBaoOpenItem;

// The red-envelope pop-up: the screen dims, the envelope flies from the top
// left to the middle in 0.6 s and opens; any tap fades it out in 0.3 s. The
// front window owns a shown pop-up (a new one for each envelope).
class HongBaoOpenView : public View {
  Q_OBJECT
 public:
  static constexpr double kShowSeconds = 0.6;
  static constexpr double kDismissSeconds = 0.3;
  static constexpr QPointF kStartOrigin{-100, 64};

  HongBaoOpenView();

  void setHongBaoType(int type);
  void setPrize(const QString& text);
  // Returns false when there is no window to show it on.
  bool show();
  void tapAction();
  void doDismissWithAnim();
  void dismissnow();

  HongBaoOpenItem* openItem() const { return m_openItem; }
  bool isDismissing() const { return m_dismissing; }

 private:
  HongBaoOpenItem* m_openItem;
  bool m_dismissing = false;
};
