#pragma once

#include <QDateTime>

#include "core/ui/RefreshViews.h"

class BoAwardProgressView;
class Button;
class CountdownLabel;
class ImageView;
class Label;
class LayoutConstraint;

// The unopened room's collapsing header: "博奖房间", the countdown to the draw,
// how many joined and how many are missing, the fill bar and the buttons to the
// prize's detail and to the share. As the grid scrolls up it collapses: all
// but the title fade out and the title moves down to stay in sight.
class BoAwardNotOpenedHeader : public FLTHeaderView {
  Q_OBJECT
 public:
  static constexpr double kHeight = 265;
  static constexpr double kParallaxOffset = 140;
  static constexpr double kTopSpaceStart = 26;
  static constexpr double kTopSpaceTarget = 152;

  explicit BoAwardNotOpenedHeader(double width);

  // "dd天 HH时  mm`   ss``" for the seconds left.
  static QString countdownText(qint64 secondsLeft);
  // "%ld人参与/还差%ld人": none missing once the room is full or over full.
  static QString personNowText(qint64 joinnum, qint64 bousernum);

  void setOpenTime(const QString& opentime);
  void setProgress(double progress);
  void updateWithPercentage(double percentage) override;

  Label* openPersonCount() const { return m_openPersonCount; }
  ImageView* openTimeBack() const { return m_openTimeBack; }
  CountdownLabel* openTimeCounter() const { return m_openTimeCounter; }
  Label* personNow() const { return m_personNow; }
  Button* awardDetail() const { return m_awardDetail; }
  Label* title() const { return m_title; }
  Button* weichatInvite() const { return m_weichatInvite; }
  View* boAwardProgressBG() const { return m_progressBG; }
  // Made on the first setProgress().
  BoAwardProgressView* progressView() const { return m_progressView; }
  LayoutConstraint* topSpaceConstraint() const { return m_topSpace; }

 private:
  Label* m_openPersonCount;
  ImageView* m_openTimeBack;
  CountdownLabel* m_openTimeCounter;
  Label* m_personNow;
  Button* m_awardDetail;
  Label* m_title;
  Button* m_weichatInvite;
  View* m_progressBG;
  BoAwardProgressView* m_progressView = nullptr;
  LayoutConstraint* m_topSpace;
};
