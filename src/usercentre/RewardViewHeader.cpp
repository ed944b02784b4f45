/*
 * Builds the bonus screen's collapsing header at a given width: back button, bar title, a small
 * top-bar balance, the icon, the big balance and a centred row of recharge and exchange buttons.
 * As the header collapses, updateWithPercentage fades the icon and big balance, and
 * WalletHeaderParts sets the small balance's alpha.
 */
#include "usercentre/RewardViewHeader.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "usercentre/WalletHeaderParts.h"

namespace {
namespace st {
constexpr double kIconY = 70;
constexpr double kIcon = 30;
constexpr double kCountY = 104;
constexpr double kButtonsY = 166;
constexpr double kButtonHeight = 32;
constexpr double kButtonWidth = 110;
constexpr double kButtonGap = 20;
}  // namespace st
}  // namespace

RewardViewHeader::RewardViewHeader(double width) : FLTHeaderView(QRectF(0, 0, width, kHeight)) {
  setClipsToBounds(true);
  setParallaxOffset(kParallaxOffset);
  m_back = WalletHeaderParts::addBackButton(this);
  m_title = WalletHeaderParts::addBarTitle(this, QStringLiteral("我的奖金"));
  m_countSmall = WalletHeaderParts::addSmallCount(this, width);
  m_icon = WalletHeaderParts::addIcon(this, width, st::kIconY, st::kIcon, "celan_icon_70");
  m_count = WalletHeaderParts::addBigCount(this, width, st::kCountY);
  // The two buttons and their gap are centred as one row: at width 375, rowWidth is 240, so
  // recharge starts at 67.5 and exchange at 67.5 + 110 + 20 = 197.5.
  const double rowWidth = 2 * st::kButtonWidth + st::kButtonGap;
  m_recharge = WalletHeaderParts::roundButton(QStringLiteral("充值"));
  m_recharge->setFrame(
      QRectF((width - rowWidth) / 2, st::kButtonsY, st::kButtonWidth, st::kButtonHeight));
  addSubview(m_recharge);
  m_exchange = WalletHeaderParts::roundButton(QStringLiteral("兑换"));
  m_exchange->setFrame(QRectF((width - rowWidth) / 2 + st::kButtonWidth + st::kButtonGap,
                              st::kButtonsY, st::kButtonWidth, st::kButtonHeight));
  addSubview(m_exchange);
}

void RewardViewHeader::updateWithPercentage(double percentage) {
  const double p = percentage;
  // At 0 the icon and big balance are opaque and at 1 invisible; 0.25 gives alpha 0.75.
  m_icon->setAlpha(1 - p);
  m_count->setAlpha(1 - p);
  m_countSmall->setAlpha(WalletHeaderParts::smallCountAlpha(p));
}
