#pragma once

#include <QList>
#include <QPointF>

#include "platform/MainQueue.h"
#include "platform/ui/MarqueeLabel.h"

// A number that counts from a start to an end value, fast at first and slow
// near the end, along the cubic curve (0,0) (0.25,0.1) (0.25,1) (1,1) sampled
// at 100 steps. Starting a count again cancels the step the running count has
// scheduled.
class CACustomTextLayer : public Label {
  Q_OBJECT
 public:
  static constexpr int kSteps = 100;
  struct Step {
    double time;
    double value;
  };

  explicit CACustomTextLayer(const QRectF& frame = QRectF());
  ~CACustomTextLayer() override;

  void jumpNumberWithDuration(int seconds, float fromNumber, float toNumber);
  void jumpNumber();

  float durationTime = 0;
  float startNumber = 0;
  float endNumber = 0;
  QList<Step> numberPoints;
  float lastTime = 0;
  int indexNumber = 0;
  QPointF startPoint, controlPoint1, controlPoint2, endPoint;

  void cleanUpValue();
  void initBezierPoints();
  void initPoints();
  void changeNumberBySelector();

  // The point of the cubic Bezier curve P0..P3 at t.
  static QPointF bezierPoint(float t, QPointF p0, QPointF p1, QPointF p2, QPointF p3);

 private:
  MainQueue::TaskId m_next = 0;
};

class FLMarqueeLabel;

class FLMarqueeLabelDelegate {
 public:
  virtual ~FLMarqueeLabelDelegate() = default;
  virtual void labelWillBeginScroll(FLMarqueeLabel*) {}
  virtual void labelFinishedScroll(FLMarqueeLabel*) {}
};

// A marquee label that tells its delegate when a scroll begins and ends.
class FLMarqueeLabel : public MarqueeLabel {
  Q_OBJECT
 public:
  using MarqueeLabel::MarqueeLabel;
  FLMarqueeLabelDelegate* delegate = nullptr;

 protected:
  void labelWillBeginScroll() override;
  void labelReturnedToHome(bool finished) override;
};
