#pragma once

#include "platform/ui/View.h"

class ImageView;
class Label;
class LayoutConstraint;

// A room's fill bar: a grey track, the green share of it that has joined
// (a 5-point line with round caps under a green gradient) and the percentage
// as a whole number at the end of the fill.
class BoAwardProgressView : public View {
  Q_OBJECT
 public:
  static constexpr double kHeight = 30;

  explicit BoAwardProgressView(double width);

  // The share of a room that has joined: joinnum / bousernum, within 0..1; a
  // room without a size (bousernum 0 or less) counts as empty.
  static double fillRatio(qint64 joinnum, qint64 bousernum);

  double progress() const { return m_progress; }
  // Takes p within 0..1 (anything else is brought into it; not a number is 0).
  void setProgress(double p);

  Label* progressLabel() const { return m_label; }
  ImageView* progressLine() const { return m_line; }
  LayoutConstraint* progressHConstraint() const { return m_width; }
  // The width of the drawn fill.
  double fillWidth() const;

 private:
  class Fill;
  Label* m_label;
  ImageView* m_line;
  Fill* m_fill;
  LayoutConstraint* m_width;
  double m_progress = 0;
};
