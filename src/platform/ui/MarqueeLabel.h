#pragma once

#include <QPointer>

#include "platform/ui/Label.h"

#include <QVariantAnimation>

// A one-line label whose text, when wider than the label, scrolls to the left
// at `rate` points per second, rests `pause` seconds at its start, and goes
// round again. Subclasses hear when a scroll begins and when the text is back
// at its start.
//
// Continuous, a copy of the text follows it `trailingBuffer` points behind, so
// the label is never empty while it scrolls and the text comes back home
// without a jump. With a fade length, the text fades out over that many
// points at the edge it runs past (the right one whenever it overflows, the
// left one while it scrolls).
class MarqueeLabel : public View {
  Q_OBJECT
 public:
  explicit MarqueeLabel(const QRectF& frame = QRectF());

  QString text() const { return m_label->text(); }
  void setText(const QString& text);
  void setFont(const QFont& font);
  void setTextColor(const QColor& color);
  double rate() const { return m_rate; }
  void setRate(double pointsPerSecond) { m_rate = pointsPerSecond; }
  double pause() const { return m_pause; }
  void setPause(double seconds) { m_pause = seconds; }
  // 0 scrolls for ever.
  void setLoops(int loops) { m_loops = loops; }
  bool isContinuous() const { return m_continuous; }
  void setContinuous(bool continuous);
  double trailingBuffer() const { return m_trailingBuffer; }
  void setTrailingBuffer(double points);
  double fadeLength() const { return m_fadeLength; }
  void setFadeLength(double points);
  bool isScrolling() const { return m_anim != nullptr; }
  // Where the text is drawn now, relative to its start (0 or negative).
  double textOffset() const;
  Label* textLabel() const { return m_label; }
  // The text's copy that follows it while a continuous label scrolls.
  Label* copyLabel() const { return m_copy; }

  void restartLabel();
  void shutdownLabel();

 protected:
  virtual void labelWillBeginScroll() {}
  virtual void labelReturnedToHome(bool /*finished*/) {}
  void layoutSubviews() override;

 private:
  void scheduleScroll();
  void beginScroll();
  double textWidth() const;
  // Where the text (and its copy) starts, relative to home.
  void placeText(double x);
  void updateFades(bool awayFromHome);

  View* m_strip;
  class MarqueeFadeEffect* m_fade = nullptr;
  Label* m_label;
  Label* m_copy;
  double m_rate = 30;
  double m_pause = 1.0;
  int m_loops = 0;
  bool m_continuous = false;
  double m_trailingBuffer = 0;
  double m_fadeLength = 0;
  int m_done = 0;
  QPointer<QVariantAnimation> m_anim;
  quint64 m_pending = 0;
};
