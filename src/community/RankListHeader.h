#pragma once

#include "platform/ui/View.h"

class ImageView;
class Label;

// The rank list's header: the signed-in user's rank, count and name over the
// theme colour, with the board tabs along its bottom. As the list scrolls up
// the header collapses; updateWithPercentage() fades the big texts out and the
// small rank line in.
class RankListHeader : public View {
  Q_OBJECT
 public:
  static constexpr double kHeight = 180;

  explicit RankListHeader(const QRectF& frame);

  void updateWithPercentage(double p);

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
