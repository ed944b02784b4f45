/*
 * Declares the spinner view. The style picks its size and colour, and isAnimating() is read from
 * the presence of the kSpinKey animation rather than from a stored flag.
 */
#pragma once

#include "platform/ui/View.h"

// A spinner of twelve fading spokes turning once a second while animating.
class ActivityIndicatorView : public View {
  Q_OBJECT
 public:
  enum Style { WhiteLarge, White, Gray };
  explicit ActivityIndicatorView(Style style = Gray);

  void setColor(const QColor& color);
  QColor color() const { return m_color; }
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return hasAnimation(kSpinKey); }
  void setHidesWhenStopped(bool hides);

  static constexpr const char* kSpinKey = "spin";

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  QColor m_color;
  // Defaults to true, so stopping hides the spinner.
  bool m_hidesWhenStopped = true;
};
