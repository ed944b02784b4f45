/*
 * Scrolls one line of text sideways when it is wider than the view. The text and its copy are
 * labels inside a strip view that may carry a fade effect. restartLabel resets both to home and,
 * if the text overflows, posts a scroll after the pause on the main queue; beginScroll runs a
 * QVariantAnimation that moves both labels through placeText, and its finished handler returns
 * home and schedules the next round until the loop count is reached. shutdownLabel cancels the
 * pending post and the animation, and changes of text, font, mode, buffer, fade or layout restart.
 */
#include "platform/ui/MarqueeLabel.h"

#include <QGraphicsEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "platform/MainQueue.h"

namespace {
constexpr double kGap = 40;  // space between the end of the text and its next start
}  // namespace

// Paints the text strip with its edges faded to transparent: the strip's
// pixels are multiplied by a horizontal ramp, 0 at a fading edge and 1 from
// the fade length inwards.
class MarqueeFadeEffect : public QGraphicsEffect {
 public:
  using QGraphicsEffect::QGraphicsEffect;

  void setFades(double left, double right) {
    if (left == m_left && right == m_right) return;
    m_left = left;
    m_right = right;
    update();
  }

 protected:
  void draw(QPainter* painter) override {
    if (m_left <= 0 && m_right <= 0) return drawSource(painter);
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) return;
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSizeF size = image.deviceIndependentSize();
    if (size.width() <= 0) return;
    {
      QPainter mask(&image);
      // DestinationIn scales each pixel by the ramp's alpha, so only the faded edges lose opacity.
      mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      QLinearGradient ramp(0, 0, size.width(), 0);
      const QColor clear(0, 0, 0, 0), opaque(0, 0, 0, 255);
      ramp.setColorAt(0, m_left > 0 ? clear : opaque);
      // Stops are capped at the middle so the two ramps never cross: width 100 with fade 30 gives
      // stops 0.3 and 0.7; fade 80 gives both 0.5.
      if (m_left > 0) ramp.setColorAt(std::min(0.5, m_left / size.width()), opaque);
      if (m_right > 0) ramp.setColorAt(std::max(0.5, 1 - m_right / size.width()), opaque);
      ramp.setColorAt(1, m_right > 0 ? clear : opaque);
      mask.fillRect(QRectF(QPointF(), size), ramp);
    }
    painter->drawImage(offset, image);
  }

 private:
  double m_left = 0;
  double m_right = 0;
};

MarqueeLabel::MarqueeLabel(const QRectF& frame) : View(frame) {
  // This view clips the scrolled strip; both labels live in the strip so one fade effect covers
  // the text and its copy.
  setMasksToBounds(true);
  setUserInteractionEnabled(false);
  m_strip = new View(bounds());
  m_strip->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
  addSubview(m_strip);
  m_label = new Label(bounds());
  m_strip->addSubview(m_label);
  m_copy = new Label(bounds());
  m_copy->setHidden(true);
  m_strip->addSubview(m_copy);
}

double MarqueeLabel::textWidth() const {
  return TextMetrics::size(m_label->text(), m_label->font(), QSizeF(), false).width();
}

double MarqueeLabel::textOffset() const {
  // presentationFrame gives the on-screen position mid-animation, not the end value.
  return m_label->presentationFrame().x();
}

void MarqueeLabel::setText(const QString& text) {
  m_label->setText(text);
  m_copy->setText(text);
  restartLabel();
}

void MarqueeLabel::setFont(const QFont& font) {
  m_label->setFont(font);
  m_copy->setFont(font);
  restartLabel();
}

void MarqueeLabel::setTextColor(const QColor& color) {
  m_label->setTextColor(color);
  m_copy->setTextColor(color);
}

void MarqueeLabel::setContinuous(bool continuous) {
  m_continuous = continuous;
  restartLabel();
}

void MarqueeLabel::setTrailingBuffer(double points) {
  m_trailingBuffer = std::max(0.0, points);
  restartLabel();
}

void MarqueeLabel::setFadeLength(double points) {
  m_fadeLength = std::max(0.0, points);
  if (m_fadeLength > 0 && !m_fade) {
    // Made once, on the first nonzero fade; a later fade of 0 keeps it installed, drawing the
    // source unchanged.
    m_fade = new MarqueeFadeEffect(m_strip);
    m_strip->setGraphicsEffect(m_fade);
  }
  restartLabel();
}

void MarqueeLabel::layoutSubviews() {
  restartLabel();
}

void MarqueeLabel::shutdownLabel() {
  if (m_pending) MainQueue::main().cancel(m_pending);
  m_pending = 0;
  if (m_anim) {
    // Disconnecting first keeps the finished handler from running for an animation being torn
    // down.
    m_anim->disconnect(this);
    m_anim->stop();
    m_anim->deleteLater();
    m_anim = nullptr;
  }
}

void MarqueeLabel::placeText(double x) {
  QRectF f = m_label->frame();
  f.moveLeft(x);
  m_label->setFrame(f);
  // The copy sits one text width plus the trailing buffer to the right of the text.
  m_copy->setFrame(f.translated(textWidth() + m_trailingBuffer, 0));
}

void MarqueeLabel::updateFades(bool awayFromHome) {
  if (!m_fade) return;
  const bool overflows = textWidth() > bounds().width();
  // The right edge fades whenever the text overflows, the left only while it is away from home.
  m_fade->setFades(overflows && awayFromHome ? m_fadeLength : 0, overflows ? m_fadeLength : 0);
}

void MarqueeLabel::restartLabel() {
  shutdownLabel();
  m_done = 0;
  const double w = textWidth();
  // Short text gets the full width so its alignment spans the view; only overflowing text scrolls.
  m_label->setFrame(QRectF(0, 0, std::max(w, bounds().width()), bounds().height()));
  placeText(0);
  m_copy->setHidden(true);
  updateFades(false);
  if (w > bounds().width()) scheduleScroll();
}

void MarqueeLabel::scheduleScroll() {
  QPointer<MarqueeLabel> self(this);
  // The post id is kept so shutdownLabel can cancel it; the guard drops the post if the view is
  // gone.
  m_pending = MainQueue::main().postAfter(m_pause, [self] {
    if (!self) return;
    self->m_pending = 0;
    self->beginScroll();
  });
}

void MarqueeLabel::beginScroll() {
  // Continuous, the copy arrives where the text began: one round is the
  // text's width and the buffer.
  const double distance = textWidth() + (m_continuous ? m_trailingBuffer : kGap);
  labelWillBeginScroll();
  m_copy->setHidden(!m_continuous);
  updateFades(true);
  auto* anim = new QVariantAnimation(this);
  anim->setStartValue(0.0);
  anim->setEndValue(-distance);
  // Duration is distance over rate, rate floored at 1: 200-wide non-continuous text travels 240
  // with kGap, 8000 ms at 30 points per second, leaving fully before jumping home.
  anim->setDuration(int(std::lround(distance / std::max(1.0, m_rate) * 1000)));
  connect(anim, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { placeText(v.toDouble()); });
  connect(anim, &QAbstractAnimation::finished, this, [this, anim] {
    anim->deleteLater();
    m_anim = nullptr;
    placeText(0);
    m_copy->setHidden(true);
    updateFades(false);
    // With loops 2, the first finish makes m_done 1 and schedules again, the second makes 2 and
    // stops; restartLabel sets it back to 0.
    ++m_done;
    labelReturnedToHome(true);
    // A new text set by the subclass has scheduled its own first scroll.
    if (m_pending || m_anim) return;
    if (m_loops == 0 || m_done < m_loops) scheduleScroll();
  });
  m_anim = anim;
  anim->start();
}
