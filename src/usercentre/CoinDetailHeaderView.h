#pragma once

#include "core/ui/RefreshViews.h"

class Button;
class ImageView;
class Label;

// The coin detail's collapsing header: the nickname, the coin icon and the
// large total fade as the list scrolls up; the small total in the top bar
// shows only once the header has fully collapsed. Its buttons: back, earn
// coins (the offer wall), exchange and recharge.
class CoinDetailHeaderView : public FLTHeaderView {
  Q_OBJECT
 public:
  static constexpr double kHeight = 240;
  static constexpr double kParallaxOffset = 180;

  explicit CoinDetailHeaderView(double width);

  ImageView* titleBk() const { return m_titleBk; }
  Label* titleLabel() const { return m_titleLabel; }
  ImageView* coinIcon() const { return m_coinIcon; }
  Label* coinCount() const { return m_coinCount; }
  Label* coinCountSmall() const { return m_coinCountSmall; }
  Label* coinTitle() const { return m_coinTitle; }
  Button* backButton() const { return m_back; }
  Button* earnButton() const { return m_earn; }
  Button* exchangeButton() const { return m_exchange; }
  Button* rechargeButton() const { return m_recharge; }

  // Centres the shown buttons in their row (the earn button may be hidden).
  void layoutButtons();
  void updateWithPercentage(double percentage) override;

 private:
  ImageView* m_titleBk;
  Label* m_titleLabel;
  ImageView* m_coinIcon;
  Label* m_coinCount;
  Label* m_coinCountSmall;
  Label* m_coinTitle;
  Button* m_back;
  Button* m_earn;
  Button* m_exchange;
  Button* m_recharge;
};
