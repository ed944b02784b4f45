#pragma once

#include <QPointer>

#include "platform/ui/Label.h"

#include <QVariantAnimation>

// A one-line label whose text, when wider than the label, scrolls to the left
// at `rate` points per second, rests `pause` seconds at its start, and goes
// round again. Subclasses hear when a scroll begins and when the text is back
// at its start.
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
  bool isScrolling() const { return m_anim != nullptr; }
  // Where the text is drawn now, relative to its start (0 or negative).
  double textOffset() const;
  Label* textLabel() const { return m_label; }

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

  Label* m_label;
  double m_rate = 30;
  double m_pause = 1.0;
  int m_loops = 0;
  int m_done = 0;
  QPointer<QVariantAnimation> m_anim;
  quint64 m_pending = 0;
};
