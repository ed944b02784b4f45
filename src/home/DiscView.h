#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "platform/ui/View.h"

class ImageView;
class Label;

// The prize wheel of a wheel-style shake, a transparent view the size of the
// screen: the face "zhuanpan1" (centred, its bottom 30 points above the view's
// bottom), a pointer "witlit1" turning about the face's centre (pointing up at
// rotation 0), the dropping coin "jingbi1" and, above the face, the shakes
// left. The overlay (ShakeAwardView) runs the steps in order; each step here
// only animates.
class DiscView : public View {
  Q_OBJECT
 public:
  using Block = std::function<void(bool finished)>;

  static constexpr double kBottomGap = 30;
  static constexpr double kCoinStartY = -100;
  static constexpr double kLabelHeight = 60;
  static constexpr double kIconRadiusFactor = 0.35;
  static constexpr double kSectorDegrees = 45;
  static constexpr double kDropSeconds = 1.0;
  static constexpr double kScaleSeconds = 1.0;
  static constexpr double kSpinSeconds = 5.5;
  static constexpr double kRemoveSeconds = 0.5;
  static constexpr int kKeyframes = 60;

  // Where the start angle of a spin comes from (a 32-bit random number by
  // default); tests fix it.
  static std::function<quint32()>& randomSource();

  DiscView();

  // Replaces the icons with one per award kind, award i centred at
  // i * 45 + 22.5 degrees clockwise from 3 o'clock; from the ninth on they
  // fall on the first sectors again.
  void setAwards(const QStringList& awards);
  // "剩余次数\n<remain>/<all>".
  void setRemainCount(const QString& remain, const QString& all);
  // Hides coin, face and pointer and drops a stored block.
  void reset();
  // The coin falls from above the view onto the face's centre in 1 s.
  void dropDownWithBlock(Block block);
  // The face grows from 0.1 to full size in 1 s.
  void scaleOut(Block block);
  // Spins the pointer ten turns onto the centre of sector `index` in 5.5 s
  // and then runs `block` once with the finished flag.
  void rotateAnimeStopTo(int index, Block block);
  // Fades and shrinks the whole wheel in 0.5 s, then removes and frees it.
  void animateRemove();

  // The icon image of an award kind ("yb", "jp", ..., "xx" for any other).
  static QString imageNameForAward(const QString& advtype);
  // The pointer's resting angle for sector `index`, in degrees.
  static double endDegreesForIndex(int index);

  ImageView* imageDisc() const { return m_disc; }
  View* imagePointer() const { return m_pointer; }
  ImageView* imageCoin() const { return m_coin; }
  Label* remainCountLabel() const { return m_label; }
  QList<ImageView*> iconViews() const { return m_icons; }
  QStringList awardsArray() const { return m_awards; }
  double cornerRadius() const { return m_radius; }
  // The face's centre in this view's coordinates.
  QPointF discCenter() const;
  double startDegrees() const { return m_startDegrees; }
  double endDegrees() const { return m_endDegrees; }
  bool hasBlock() const { return bool(m_block); }

 private:
  void animationDidStop(bool finished);

  ImageView* m_disc;
  View* m_pointer;
  ImageView* m_coin;
  Label* m_label;
  double m_radius = 0;
  QStringList m_awards;
  QList<ImageView*> m_icons;
  Block m_block;
  double m_startDegrees = 0;
  double m_endDegrees = 0;
};
