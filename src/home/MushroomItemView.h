#pragma once

#include <QRectF>

#include "platform/MainQueue.h"
#include "platform/ui/View.h"

class ImageView;
class Label;
class MushroomItemView;

class MushroomItemViewDelegate {
 public:
  virtual ~MushroomItemViewDelegate() = default;
  virtual void coinFlyHighEnough(MushroomItemView* item) = 0;
};

class GestureRecognizer;
class PanGestureRecognizer;

// One mushroom of the bottom wave: a head with the ad's position and the
// number of ads, on a stem. A raised item (y 0) bobs every 3 s; a tap, an
// upward flick of more than 50 points, or a long press that then drags the
// head up more than 50 points asks the wave for the current ad. While held,
// a coin flies up from the head.
class MushroomItemView : public View {
  Q_OBJECT
 public:
  static constexpr double kWidth = 43;
  static constexpr double kHeight = 115;
  static constexpr double kFlyDistance = 50;
  static constexpr double kBobInterval = 3;
  static constexpr double kMorphSeconds = 0.5;

  MushroomItemView();
  ~MushroomItemView() override;

  void updateContent(int position, int count);
  void performAnimationMorphdOnView(View* view, double duration);
  void performAnimationUpDown();
  void startUpdownAnimation();
  void flyHighEnough();
  void itemTapAction();
  void longpressAction(GestureRecognizer* recognizer);
  void handlePan(PanGestureRecognizer* pan);
  void coinFlyStart();
  void coinFlyEnd();

  View* contentsView() const { return m_contents; }
  Label* adValidNumLabel() const { return m_position; }
  Label* adNumLabel() const { return m_count; }
  ImageView* columnImageView() const { return m_column; }
  ImageView* coinFly() const { return m_coin; }
  bool canFly() const { return m_canFly; }
  bool isFlying() const { return m_flying; }
  bool isRaised() const { return frame().y() == 0; }
  // Bobs played so far (tests).
  int bobCount() const { return m_bobs; }
  MushroomItemViewDelegate* delegate = nullptr;

 private:
  void scheduleBob();
  // Head and stem back to their start frames in 0.2 s; then the coin shows
  // only while it flies.
  void restoreFrames();
  View* m_contents;
  Label* m_position;
  Label* m_count;
  ImageView* m_head;
  ImageView* m_column;
  ImageView* m_coin;
  QRectF m_contentsStartFrame;
  QRectF m_columnStartFrame;
  bool m_canFly = false;
  bool m_flying = false;
  bool m_flownThisPan = false;
  MainQueue::TaskId m_timer = 0;
  bool m_timerStarted = false;
  int m_bobs = 0;
};
