#include "usercentre/RewardViewHeader.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kBarTop = 20;
constexpr double kBarHeight = 40;
constexpr double kBack = 40;
constexpr double kSmallWidth = 160;
constexpr double kIconY = 70;
constexpr double kIcon = 30;
constexpr double kCountY = 104;
constexpr double kCountHeight = 44;
constexpr double kButtonsY = 166;
constexpr double kButtonHeight = 32;
constexpr double kButtonWidth = 110;
constexpr double kButtonGap = 20;
}  // namespace st

Button* headerButton(const QString& title) {
  auto* b = new Button;
  b->setTitle(title);
  b->setTitleColor(Qt::white);
  b->setFont(Fonts::system(15));
  b->setBorderWidth(1);
  b->setBorderColor(Qt::white);
  b->setCornerRadius(st::kButtonHeight / 2);
  return b;
}
}  // namespace

RewardViewHeader::RewardViewHeader(double width) : FLTHeaderView(QRectF(0, 0, width, kHeight)) {
  setClipsToBounds(true);
  setParallaxOffset(kParallaxOffset);
  m_back = new Button(QRectF(4, st::kBarTop, st::kBack, st::kBack));
  m_back->setImage(Image::named("back_btn_w"));
  addSubview(m_back);
  m_title = new Label(QRectF(st::kBack + 8, st::kBarTop, 120, st::kBarHeight));
  m_title->setFont(Fonts::system(17));
  m_title->setTextColor(Qt::white);
  m_title->setText(QStringLiteral("我的奖金"));
  addSubview(m_title);
  m_countSmall =
      new Label(QRectF(width - st::kSmallWidth - 15, st::kBarTop, st::kSmallWidth, st::kBarHeight));
  m_countSmall->setFont(Fonts::system(17));
  m_countSmall->setTextColor(Qt::white);
  m_countSmall->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_countSmall->setAlpha(0);
  addSubview(m_countSmall);
  m_icon = new ImageView(QRectF((width - st::kIcon) / 2, st::kIconY, st::kIcon, st::kIcon));
  m_icon->setImage(Image::named("celan_icon_70"));
  m_icon->setContentMode(ImageView::ScaleAspectFit);
  addSubview(m_icon);
  m_count = new Label(QRectF(0, st::kCountY, width, st::kCountHeight));
  m_count->setFont(Fonts::system(36));
  m_count->setTextColor(Qt::white);
  m_count->setTextAlignment(Qt::AlignCenter);
  addSubview(m_count);
  const double rowWidth = 2 * st::kButtonWidth + st::kButtonGap;
  m_recharge = headerButton(QStringLiteral("充值"));
  m_recharge->setFrame(
      QRectF((width - rowWidth) / 2, st::kButtonsY, st::kButtonWidth, st::kButtonHeight));
  addSubview(m_recharge);
  m_exchange = headerButton(QStringLiteral("兑换"));
  m_exchange->setFrame(QRectF((width - rowWidth) / 2 + st::kButtonWidth + st::kButtonGap,
                              st::kButtonsY, st::kButtonWidth, st::kButtonHeight));
  addSubview(m_exchange);
}

void RewardViewHeader::updateWithPercentage(double percentage) {
  const double p = percentage;
  m_icon->setAlpha(1 - p);
  m_count->setAlpha(1 - p);
  m_countSmall->setAlpha(p >= 1 ? p : 0);
}
