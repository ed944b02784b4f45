/*
 * A collapsible header for a ranking list. The constructor lays out a theme-coloured backdrop, a
 * large title and subtitle on the left, a two-line right-aligned content label, and a centred rank
 * label that starts invisible. updateWithPercentage cross-fades the two states. As p goes from 0
 * to 1, the backdrop, title, content, subtitle and switch view fade out while the rank label fades
 * in. Every position is computed once, from the frame passed to the constructor.
 */
#include "community/RankListHeader.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kTitleTop = 20;
constexpr double kTitleHeight = 50;
constexpr double kTitleFont = 36;
constexpr double kSubTitleTop = 72;
constexpr double kSubTitleHeight = 22;
constexpr double kSubTitleFont = 14;
constexpr double kContentRight = 15;
constexpr double kContentTop = 28;
constexpr double kContentWidth = 140;
constexpr double kContentHeight = 50;
constexpr double kContentFont = 15;
constexpr double kRankHeight = 30;
constexpr double kSwitchHeight = 26;
constexpr double kSideInset = 15;
}  // namespace st
}  // namespace

RankListHeader::RankListHeader(const QRectF& frame) : FLTHeaderView(frame) {
  const double w = frame.width();
  // The band left in sight when collapsed keeps the theme colour under the
  // faded background.
  setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_back = new View(QRectF(0, 0, w, frame.height()));
  m_back->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  // Only a backdrop: a touch on the user's place goes to the header.
  m_back->setUserInteractionEnabled(false);
  addSubview(m_back);
  m_title = new Label(QRectF(st::kSideInset, st::kTitleTop, w / 2, st::kTitleHeight));
  m_title->setFont(Fonts::system(st::kTitleFont));
  m_title->setTextColor(Qt::white);
  addSubview(m_title);
  m_subTitle = new Label(QRectF(st::kSideInset, st::kSubTitleTop, w / 2, st::kSubTitleHeight));
  m_subTitle->setFont(Fonts::system(st::kSubTitleFont));
  m_subTitle->setTextColor(Qt::white);
  addSubview(m_subTitle);
  // The label sits 15 in from the right edge: on a 375-wide header it spans x 220–360.
  m_content = new Label(QRectF(w - st::kContentRight - st::kContentWidth, st::kContentTop,
                               st::kContentWidth, st::kContentHeight));
  m_content->setFont(Fonts::system(st::kContentFont));
  m_content->setTextColor(Qt::white);
  m_content->setNumberOfLines(2);
  m_content->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  addSubview(m_content);
  // Centred in the band above the tabs that stays in sight when collapsed.
  const double band = frame.height() - kParallaxOffset - st::kSwitchHeight;
  m_rank = new Label(QRectF(st::kSideInset, kParallaxOffset + (band - st::kRankHeight) / 2,
                            w - 2 * st::kSideInset, st::kRankHeight));
  m_rank->setFont(Fonts::system(st::kSubTitleFont));
  m_rank->setTextColor(Qt::white);
  m_rank->setTextAlignment(Qt::AlignCenter);
  // The rank label starts invisible, and only updateWithPercentage raises it.
  m_rank->setAlpha(0);
  addSubview(m_rank);
}

void RankListHeader::updateWithPercentage(double p) {
  // Example: p 0.25 leaves the expanded views at alpha 0.75 and the rank label at 0.25.
  const double fade = 1.0 - p;
  for (View* v : {static_cast<View*>(m_back), static_cast<View*>(m_title),
                  static_cast<View*>(m_content), static_cast<View*>(m_subTitle), m_switchView})
    if (v) v->setAlpha(fade);
  m_rank->setAlpha(p);
}
