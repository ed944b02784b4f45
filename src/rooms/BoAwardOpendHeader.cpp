/*
 * Builds the drawn room's header: a small winner row, a larger winner block that starts invisible,
 * the prize picture with its name and a code bar, and the draw time along the foot.
 * updateWithPercentage fades the prize part and the small row as the fraction goes from 0 to 1.
 * Only at exactly 1 does it pop the big block in with a scale-up animation. m_popped keeps that to
 * one pop per full collapse, and any fraction below 1 resets it and hides the block again.
 */
#include "rooms/BoAwardOpendHeader.h"

#include "core/ui/UIColorHexBinary.h"
#include "core/ui/ViewHelpers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kSmallTop = 64;
constexpr double kSmallHeight = 56;
constexpr double kSmallLeft = 55;
constexpr double kHead = 50;
constexpr double kIcon = 22;
constexpr double kNameFont = 16;
constexpr double kBigTop = 108;
constexpr double kBigWidth = 160;
constexpr double kBigHead = 80;
constexpr double kBigNameHeight = 24;
constexpr double kBigNameFont = 18;
constexpr double kPrizeLeft = 15;
constexpr double kPrizeTop = 124;
constexpr double kPrize = 96;
constexpr double kTextLeft = 125;
constexpr double kTimeBottom = 26;
constexpr double kPrizeNameFont = 17;
constexpr double kTimeFont = 13;
constexpr double kCodeFont = 15;
constexpr double kCodeCorner = 4;
// The near-zero scale the big block starts from before it grows to full size.
constexpr double kHidden = 0.001;
}  // namespace st

Label* whiteLabel(const QRectF& frame, const QFont& font) {
  auto* l = new Label(frame);
  l->setFont(font);
  l->setTextColor(Qt::white);
  return l;
}

}  // namespace

BoAwardOpendHeader::BoAwardOpendHeader(double width) : FLTHeaderView(QRectF(0, 0, width, kHeight)) {
  setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  setClipsToBounds(true);

  m_smallUserInfoBG =
      new View(QRectF(st::kSmallLeft, st::kSmallTop, width - 2 * st::kSmallLeft, st::kSmallHeight));
  addSubview(m_smallUserInfoBG);
  m_headImage = new ImageView(QRectF(0, 5, st::kHead, st::kHead));
  m_headImage->setImage(Image::named("celan_defaultHead"));
  m_smallUserInfoBG->addSubview(m_headImage);
  // The crown is centred on the avatar's right edge: x = 50 - 11 = 39, so half of it overhangs the
  // avatar.
  m_headIconImage = new ImageView(QRectF(st::kHead - st::kIcon / 2, 0, st::kIcon, st::kIcon));
  m_headIconImage->setImage(Image::named("bo_room_winner_crown"));
  m_smallUserInfoBG->addSubview(m_headIconImage);
  m_topName = whiteLabel(
      QRectF(st::kHead + 12, 5, m_smallUserInfoBG->bounds().width() - st::kHead - 12, st::kHead),
      Fonts::boldSystem(st::kNameFont));
  m_smallUserInfoBG->addSubview(m_topName);

  // Centred horizontally. For example, a width of 375 gives x = 107.5, and the block is 80 + 24 +
  // 6 = 110 tall.
  m_bigUserInfoBG = new View(QRectF((width - st::kBigWidth) / 2, st::kBigTop, st::kBigWidth,
                                    st::kBigHead + st::kBigNameHeight + 6));
  // Invisible until the header has fully collapsed.
  m_bigUserInfoBG->setAlpha(0);
  addSubview(m_bigUserInfoBG);
  m_bigHeadImage =
      new ImageView(QRectF((st::kBigWidth - st::kBigHead) / 2, 0, st::kBigHead, st::kBigHead));
  m_bigHeadImage->setImage(Image::named("celan_defaultHead"));
  m_bigUserInfoBG->addSubview(m_bigHeadImage);
  // x = (160 + 80) / 2 - 22 = 98. The crown's right edge then lands at 120, the right edge of the
  // big avatar, which spans 40 to 120.
  m_bigHeadIconImage = new ImageView(
      QRectF((st::kBigWidth + st::kBigHead) / 2 - st::kIcon, 0, st::kIcon, st::kIcon));
  m_bigHeadIconImage->setImage(Image::named("bo_room_winner_crown"));
  m_bigUserInfoBG->addSubview(m_bigHeadIconImage);
  m_bigTopName = whiteLabel(QRectF(0, st::kBigHead + 6, st::kBigWidth, st::kBigNameHeight),
                            Fonts::boldSystem(st::kBigNameFont));
  m_bigTopName->setTextAlignment(Qt::AlignCenter);
  m_bigUserInfoBG->addSubview(m_bigTopName);

  m_prizeImageView = new ImageView(QRectF(st::kPrizeLeft, st::kPrizeTop, st::kPrize, st::kPrize));
  m_prizeImageView->setBackgroundColor(Qt::white);
  m_prizeImageView->setCornerRadius(st::kCodeCorner);
  m_prizeImageView->setClipsToBounds(true);
  addSubview(m_prizeImageView);

  // What is left right of the prize picture with a 15-point margin. For example, 375 - 125 - 15 =
  // 235.
  const double textWidth = width - st::kTextLeft - st::kPrizeLeft;
  m_gotAwardName = whiteLabel(QRectF(st::kTextLeft, st::kPrizeTop, textWidth, 44),
                              Fonts::boldSystem(st::kPrizeNameFont));
  m_gotAwardName->setNumberOfLines(2);
  addSubview(m_gotAwardName);
  // The draw time along the foot: still in sight under the big winner block
  // once the header has collapsed.
  m_openedTime =
      whiteLabel(QRectF(0, kHeight - st::kTimeBottom, width, 20), Fonts::system(st::kTimeFont));
  m_openedTime->setTextAlignment(Qt::AlignCenter);
  addSubview(m_openedTime);
  // Sits at 124 + 56 = 180, below the two-line prize name, which ends at 124 + 44 = 168.
  m_codeBG = new View(QRectF(st::kTextLeft, st::kPrizeTop + 56, textWidth, 32));
  m_codeBG->setBackgroundColor(UIColorHexBinary::prizeBarColor());
  m_codeBG->setCornerRadius(st::kCodeCorner);
  addSubview(m_codeBG);
  // The code text is inset 10 points from each end of the bar.
  m_codeLabel =
      whiteLabel(m_codeBG->bounds().adjusted(10, 0, -10, 0), Fonts::boldSystem(st::kCodeFont));
  m_codeLabel->setTextColor(UIColorHexBinary::roomCodeTextColor());
  m_codeBG->addSubview(m_codeLabel);

  UIImageViewCircle::showAsCircle(m_headImage);
  UIImageViewCircle::showAsCircle(m_bigHeadImage);
}

void BoAwardOpendHeader::updateWithPercentage(double x) {
  const double alpha = 1 - x;
  for (View* v : {static_cast<View*>(m_gotAwardName), static_cast<View*>(m_prizeImageView),
                  m_codeBG, m_smallUserInfoBG})
    v->setAlpha(alpha);
  // Any fraction short of full collapse drops the big block at once, with no animation, and
  // re-arms the pop.
  if (x != 1) {
    m_popped = false;
    m_bigUserInfoBG->setAlpha(0);
    return;
  }
  if (m_popped) return;
  m_popped = true;
  // Counts each pop for popCount(); the count never goes down.
  ++m_popCount;
  // Grows from its top centre: a scale about the centre moved up by what the
  // scale takes off the upper half.
  const double h = m_bigUserInfoBG->bounds().height();
  // For h = 110 and s = 0.001, the shift is -55 * 0.999 = -54.945. The scaled block's top edge
  // therefore stays where the unscaled top was.
  const auto anchoredTop = [h](double s) {
    return QTransform::fromScale(s, s) * QTransform::fromTranslate(0, -h / 2 * (1 - s));
  };
  // The start state is set without animation, so the animation below runs from the tiny
  // top-anchored block to full size instead of from its last state.
  View::performWithoutAnimation([&] { m_bigUserInfoBG->setTransform(anchoredTop(st::kHidden)); });
  View::animate(kPopDuration, [this] {
    m_bigUserInfoBG->setAlpha(1);
    m_bigUserInfoBG->setTransform(QTransform());
  });
}
