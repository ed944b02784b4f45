#include "platform/ui/MarqueeLabel.h"

#include <QVariantAnimation>
#include <cmath>

#include "platform/MainQueue.h"

namespace {
constexpr double kGap = 40;  // space between the end of the text and its next start
}

MarqueeLabel::MarqueeLabel(const QRectF& frame) : View(frame) {
  setMasksToBounds(true);
  setUserInteractionEnabled(false);
  m_label = new Label(bounds());
  addSubview(m_label);
}

double MarqueeLabel::textWidth() const {
  return TextMetrics::size(m_label->text(), m_label->font(), QSizeF(), false).width();
}

double MarqueeLabel::textOffset() const {
  return m_label->presentationFrame().x();
}

void MarqueeLabel::setText(const QString& text) {
  m_label->setText(text);
  restartLabel();
}

void MarqueeLabel::setFont(const QFont& font) {
  m_label->setFont(font);
  restartLabel();
}

void MarqueeLabel::setTextColor(const QColor& color) {
  m_label->setTextColor(color);
}

void MarqueeLabel::layoutSubviews() {
  restartLabel();
}

void MarqueeLabel::shutdownLabel() {
  if (m_pending) MainQueue::main().cancel(m_pending);
  m_pending = 0;
  if (m_anim) {
    m_anim->disconnect(this);
    m_anim->stop();
    m_anim->deleteLater();
    m_anim = nullptr;
  }
}

void MarqueeLabel::restartLabel() {
  shutdownLabel();
  m_done = 0;
  const double w = textWidth();
  m_label->setFrame(QRectF(0, 0, std::max(w, bounds().width()), bounds().height()));
  if (w > bounds().width()) scheduleScroll();
}

void MarqueeLabel::scheduleScroll() {
  QPointer<MarqueeLabel> self(this);
  m_pending = MainQueue::main().postAfter(m_pause, [self] {
    if (!self) return;
    self->m_pending = 0;
    self->beginScroll();
  });
}

void MarqueeLabel::beginScroll() {
  const double distance = textWidth() + kGap;
  labelWillBeginScroll();
  auto* anim = new QVariantAnimation(this);
  anim->setStartValue(0.0);
  anim->setEndValue(-distance);
  anim->setDuration(int(std::lround(distance / std::max(1.0, m_rate) * 1000)));
  connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    QRectF f = m_label->frame();
    f.moveLeft(v.toDouble());
    m_label->setFrame(f);
  });
  connect(anim, &QAbstractAnimation::finished, this, [this, anim] {
    anim->deleteLater();
    m_anim = nullptr;
    QRectF f = m_label->frame();
    f.moveLeft(0);
    m_label->setFrame(f);
    ++m_done;
    labelReturnedToHome(true);
    if (m_loops == 0 || m_done < m_loops) scheduleScroll();
  });
  m_anim = anim;
  anim->start();
}
