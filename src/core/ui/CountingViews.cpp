/*
 * Runs a counting label as a chain of delayed steps on the main queue, and forwards marquee scroll
 * events to a delegate. jumpNumberWithDuration resets the state, samples the easing curve into
 * numberPoints as (seconds, value) pairs, then starts changeNumberBySelector, which shows one step
 * and schedules the next. m_next holds the pending step so a new count or the label's destruction
 * can withdraw it.
 */
#include "core/ui/CountingViews.h"

#include <QPointer>

CACustomTextLayer::CACustomTextLayer(const QRectF& frame) : Label(frame) {
  setFont(Fonts::system(12));
  setTextAlignment(Qt::AlignHCenter);
  setText("0");
}

CACustomTextLayer::~CACustomTextLayer() {
  // Withdraws the pending step; the step's QPointer check also covers a label already destroyed.
  if (m_next) MainQueue::main().cancel(m_next);
}

void CACustomTextLayer::jumpNumber() {
  jumpNumberWithDuration(5, 0, 1000);
}

void CACustomTextLayer::jumpNumberWithDuration(int seconds, float fromNumber, float toNumber) {
  // A new count replaces the running one: its scheduled step is withdrawn.
  if (m_next) MainQueue::main().cancel(m_next);
  m_next = 0;
  durationTime = float(seconds);
  startNumber = fromNumber;
  endNumber = toNumber;
  cleanUpValue();
  initBezierPoints();
  initPoints();
  changeNumberBySelector();
}

void CACustomTextLayer::cleanUpValue() {
  lastTime = 0;
  indexNumber = 0;
  // The start value shows with two decimals only until the first step replaces it with a whole
  // number.
  setText(QString::asprintf("%.2f", double(startNumber)));
}

void CACustomTextLayer::initBezierPoints() {
  startPoint = QPointF(0, 0);
  controlPoint1 = QPointF(0.25, 0.1);
  controlPoint2 = QPointF(0.25, 1);
  endPoint = QPointF(1, 1);
}

QPointF CACustomTextLayer::bezierPoint(float t, QPointF p0, QPointF p1, QPointF p2, QPointF p3) {
  auto axis = [t](double a0, double a1, double a2, double a3) {
    // Power-basis form of the cubic: for the x values 0, 0.25, 0.25, 1 it gives c = 0.75, b =
    // -0.75, a = 1.
    const double c = 3 * (a1 - a0);
    const double b = 3 * (a2 - a1) - c;
    const double a = a3 - a0 - c - b;
    return a * t * t * t + b * t * t + c * t + a0;
  };
  return QPointF(axis(p0.x(), p1.x(), p2.x(), p3.x()), axis(p0.y(), p1.y(), p2.y(), p3.y()));
}

void CACustomTextLayer::initPoints() {
  numberPoints.clear();
  for (int i = 0; i < kSteps; ++i) {
    // t runs from 0 to exactly 1 over the samples, so the last step lands on the full duration and
    // the end value.
    const float t = float(i) / float(kSteps - 1);
    const QPointF p = bezierPoint(t, startPoint, controlPoint1, controlPoint2, endPoint);
    // With 5 s from 0 to 1000, t = 0.5 gives x = 0.3125 and y = 0.5375, so at 1.5625 s the count
    // reads 537.5.
    numberPoints << Step{p.x() * durationTime, startNumber + p.y() * (endNumber - startNumber)};
  }
}

void CACustomTextLayer::changeNumberBySelector() {
  m_next = 0;
  // After the last step the exact end value is shown and nothing more is scheduled.
  if (indexNumber >= kSteps) {
    setText(QString::asprintf("%.0f", double(endNumber)));
    return;
  }
  const Step step = numberPoints.at(indexNumber);
  ++indexNumber;
  // The value is cut toward zero through qint64 before printing, so 537.5 shows as 537.
  setText(QString::asprintf("%.0f", double(qint64(step.value))));
  // The wait after showing a step is its time minus the previous step's, so step i+1 appears at
  // step i's time after the count began.
  const double delay = step.time - lastTime;
  lastTime = float(step.time);
  QPointer<CACustomTextLayer> self(this);
  // The QPointer lets a posted step do nothing if the label was destroyed before it ran.
  m_next = MainQueue::main().postAfter(delay, [self] {
    if (self) self->changeNumberBySelector();
  });
}

void FLMarqueeLabel::labelWillBeginScroll() {
  if (delegate) delegate->labelWillBeginScroll(this);
}

void FLMarqueeLabel::labelReturnedToHome(bool finished) {
  // Only a scroll that returned home finished reaches the delegate.
  if (finished && delegate) delegate->labelFinishedScroll(this);
}
