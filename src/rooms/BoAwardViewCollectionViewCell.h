#pragma once

#include <optional>

#include "platform/ui/View.h"

class BoAwardPrizeItem;
class CountdownLabel;
class ImageView;

// One page of the lobby: the prize picture and the countdown to its draw.
class BoAwardViewCollectionViewCell : public View {
  Q_OBJECT
 public:
  static constexpr double kTimerHeight = 40;

  explicit BoAwardViewCollectionViewCell(const QRectF& frame);

  // Shows the prize (the loading picture without one) and counts down to its
  // "opentime"; a time that does not parse counts from 0.
  void updateBoAwardPrizeData(const std::optional<BoAwardPrizeItem>& prize);

  ImageView* adImageView() const { return m_image; }
  CountdownLabel* timerLabel() const { return m_timer; }

 protected:
  void layoutSubviews() override;

 private:
  ImageView* m_image;
  CountdownLabel* m_timer;
};
