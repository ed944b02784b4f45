#pragma once

#include "core/ui/RefreshViews.h"

class ImageView;
class Label;

// The drawn room's collapsing header: the winner (avatar and name), the
// prize's picture and name, the draw time and the winning code or highest
// point. Collapsed by its 40 points, the prize part has faded out and a larger
// winner block pops in from its top centre; opening again hides that block at
// once.
class BoAwardOpendHeader : public FLTHeaderView {
  Q_OBJECT
 public:
  static constexpr double kHeight = 256;
  static constexpr double kParallaxOffset = 40;
  static constexpr double kPopDuration = 0.3;

  explicit BoAwardOpendHeader(double width);

  void updateWithPercentage(double percentage) override;

  View* smallUserInfoBG() const { return m_smallUserInfoBG; }
  ImageView* headImage() const { return m_headImage; }
  ImageView* headIconImage() const { return m_headIconImage; }
  View* bigUserInfoBG() const { return m_bigUserInfoBG; }
  ImageView* bigHeadImage() const { return m_bigHeadImage; }
  ImageView* bigHeadIconImage() const { return m_bigHeadIconImage; }
  Label* topName() const { return m_topName; }
  Label* bigTopName() const { return m_bigTopName; }
  Label* gotAwardName() const { return m_gotAwardName; }
  Label* openedTime() const { return m_openedTime; }
  View* codeBG() const { return m_codeBG; }
  Label* codeLabel() const { return m_codeLabel; }
  ImageView* prizeImageView() const { return m_prizeImageView; }
  // How often the big block has popped in.
  int popCount() const { return m_popCount; }

 private:
  View* m_smallUserInfoBG;
  ImageView* m_headImage;
  ImageView* m_headIconImage;
  View* m_bigUserInfoBG;
  ImageView* m_bigHeadImage;
  ImageView* m_bigHeadIconImage;
  Label* m_topName;
  Label* m_bigTopName;
  Label* m_gotAwardName;
  Label* m_openedTime;
  View* m_codeBG;
  Label* m_codeLabel;
  ImageView* m_prizeImageView;
  bool m_popped = false;
  int m_popCount = 0;
};
