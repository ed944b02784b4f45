#pragma once

#include <QStringList>
#include <functional>

#include "platform/MainQueue.h"
#include "platform/ui/View.h"

class Button;
class ImageView;
class Label;

// The user's codes in a paid room: the first two codes and a pulsing hint
// that the bar opens the whole list. The pulse repeats every 2 s while the bar
// is in a shown window: the timer stops by itself once the bar is off screen
// (its owner starts it again when the bar shows again) and goes with the bar.
class BoCodeListBottomView : public View {
  Q_OBJECT
 public:
  static constexpr double kPulseInterval = 2.0;
  static constexpr double kPulseStep = 0.25;

  explicit BoCodeListBottomView(const QRectF& frame);
  ~BoCodeListBottomView() override;

  // Shows the first two codes, each followed by a blank.
  void updateCodes(const QStringList& codes);
  // What a tap on the bar runs.
  std::function<void()> chickAllCodeList;
  void chickList(Button* sender = nullptr);

  // The hint's pulse: four steps of 0.25 s (taller, back, shorter, back).
  void startAnimationMorphd();
  // The repeating timer; starting it twice keeps one.
  void startPulseTimer();
  void stopPulseTimer();
  bool isPulsing() const { return m_timer != 0; }
  MainQueue::TaskId pulseTimer() const { return m_timer; }

  Label* codesLabel() const { return m_codes; }
  ImageView* hintImageView() const { return m_hint; }

 private:
  void scheduleTick();
  bool onScreen() const;
  Label* m_codes;
  ImageView* m_hint;
  Button* m_button;
  MainQueue::TaskId m_timer = 0;
};
