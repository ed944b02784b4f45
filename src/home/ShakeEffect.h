#pragma once

#include <functional>

#include "platform/ui/View.h"

// An effect the shake result panel plays in its effect area once it has
// popped in: the package for goods, the crying face for a refusal, and the
// coin and heart-broken effects the games area registers.
//
// Each effect is drawn round an anchor point (its "origin"); views draw only
// inside their frame, so the effect's frame holds the whole picture and
// anchor() says where in it the origin lies. The panel places the anchor.
class ShakeEffect : public View {
  Q_OBJECT
 public:
  using View::View;
  virtual void startAnime() = 0;

  QPointF anchor() const { return m_anchor; }
  // Moves the view so that its anchor lies on `point` of the superview.
  void placeAnchorAt(const QPointF& point) { setFrame(QRectF(point - m_anchor, bounds().size())); }

  // Makes the effect of an animation type (ShakeOutcome::AnimeType);
  // registered by the area that owns the effect. Types with no maker play no
  // effect.
  using Maker = std::function<ShakeEffect*()>;
  static void registerEffect(int animeType, Maker maker);
  static ShakeEffect* make(int animeType);

 protected:
  void setAnchor(const QPointF& anchor) { m_anchor = anchor; }

 private:
  QPointF m_anchor;
};
