#pragma once

#include "core/ui/RefreshViews.h"

class Button;
class ImageView;
class Label;

// The bonus detail's collapsing header: the icon and the large balance fade
// as the list scrolls up; the small balance in the top bar shows only once
// the header has fully collapsed. Its buttons: back, recharge and exchange.
class RewardViewHeader : public FLTHeaderView {
  Q_OBJECT
 public:
  static constexpr double kHeight = 215;
  static constexpr double kParallaxOffset = 155;

  explicit RewardViewHeader(double width);

  ImageView* iconImage() const { return m_icon; }
  Label* rewardTitle() const { return m_title; }
  Label* rewardCount() const { return m_count; }
  Label* rewardCountSmall() const { return m_countSmall; }
  Button* backButton() const { return m_back; }
  Button* rechargeButton() const { return m_recharge; }
  Button* exchangeButton() const { return m_exchange; }

  void updateWithPercentage(double percentage) override;

 private:
  ImageView* m_icon;
  Label* m_title;
  Label* m_count;
  Label* m_countSmall;
  Button* m_back;
  Button* m_recharge;
  Button* m_exchange;
};
