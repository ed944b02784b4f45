#pragma once

#include "core/ui/RefreshViews.h"

class ImageView;
class Label;

// The rank list's header: the signed-in user's rank, count and name over the
// theme colour, with the board tabs along its bottom. Attached to the list, it
// collapses by up to its parallax offset as the list scrolls up (the collapsing
// header base moves it); updateWithPercentage() fades the background, the big
// texts and the tabs out and the small rank line, left in the band still in
// sight, in.
class RankListHeader : public FLTHeaderView {
  Q_OBJECT
 public:
  static constexpr double kHeight = 180;
  static constexpr double kParallaxOffset = 115;

  explicit RankListHeader(const QRectF& frame);

  // p: 0 open .. 1 collapsed.
  void updateWithPercentage(double p) override;

  View* backImage() const { return m_back; }
  Label* title() const { return m_title; }
  Label* content() const { return m_content; }
  Label* subTitle() const { return m_subTitle; }
  Label* rank() const { return m_rank; }
  View* switchView() const { return m_switchView; }
  void setSwitchView(View* view) { m_switchView = view; }

 private:
  View* m_back;
  Label* m_title;
  Label* m_content;
  Label* m_subTitle;
  Label* m_rank;
  View* m_switchView = nullptr;
};
