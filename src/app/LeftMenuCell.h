#pragma once

#include <QPointer>

#include "platform/MainQueue.h"
#include "platform/ui/TableView.h"

class ImageView;
class Label;

// The row of a default-menu entry: icon, title, an arrow and the highlight bar
// that sweeps in from the left on the selected row.
class LeftMenuCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "KLeftMenuCellIdentify";
  static constexpr double kSweepDelay = 0.1;
  static constexpr double kSweepDuration = 0.25;

  LeftMenuCell();

  ImageView* iconImage() const { return m_icon; }
  Label* titleLabel() const { return m_title; }
  ImageView* arrawImage() const { return m_arrow; }
  View* animeImage() const { return m_anime; }

  bool isShowAnimate() const { return m_isShowAnimate; }
  // Hides the bar; when on, sweeps it in after a short delay.
  void setIsShowAnimate(bool show);
  void beganAnime();

 protected:
  void layoutSubviews() override;

 private:
  ImageView* m_icon;
  Label* m_title;
  ImageView* m_arrow;
  View* m_anime;
  bool m_isShowAnimate = false;
};
