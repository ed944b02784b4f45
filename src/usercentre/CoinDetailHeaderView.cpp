/*
 * Builds the coin detail's collapsing header. The constructor stacks a full-size background image,
 * the top-bar parts from WalletHeaderParts, the nickname, icon and large count, and three round
 * buttons, then centres the buttons. updateWithPercentage, driven by the list's scrolling, fades
 * the large parts as the percentage rises and leaves the small count's fade to WalletHeaderParts.
 * layoutButtons has to run again whenever a button is hidden or shown, since it places only the
 * visible ones.
 */
#include "usercentre/CoinDetailHeaderView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "usercentre/WalletHeaderParts.h"

namespace {
namespace st {
constexpr double kNameY = 66;
constexpr double kNameHeight = 22;
constexpr double kIconY = 96;
constexpr double kIcon = 28;
constexpr double kCountY = 126;
constexpr double kButtonsY = 188;
constexpr double kButtonHeight = 32;
constexpr double kButtonWidth = 90;
constexpr double kButtonGap = 14;
}  // namespace st
}  // namespace

CoinDetailHeaderView::CoinDetailHeaderView(double width)
    : FLTHeaderView(QRectF(0, 0, width, kHeight)) {
  setClipsToBounds(true);
  setParallaxOffset(kParallaxOffset);
  m_titleBk = new ImageView(QRectF(0, 0, width, kHeight));
  m_titleBk->setAutoresizingMask(View::FlexibleWidth);
  addSubview(m_titleBk);

  m_back = WalletHeaderParts::addBackButton(this);
  m_coinTitle = WalletHeaderParts::addBarTitle(this, QStringLiteral("我的摇币"));
  m_coinCountSmall = WalletHeaderParts::addSmallCount(this, width);

  m_titleLabel = new Label(QRectF(0, st::kNameY, width, st::kNameHeight));
  m_titleLabel->setFont(Fonts::system(15));
  m_titleLabel->setTextColor(Qt::white);
  m_titleLabel->setTextAlignment(Qt::AlignCenter);
  addSubview(m_titleLabel);
  m_coinIcon = WalletHeaderParts::addIcon(this, width, st::kIconY, st::kIcon, "home_coin");
  m_coinCount = WalletHeaderParts::addBigCount(this, width, st::kCountY);

  // Pointers to the members let one loop create and add the buttons in the order earn, exchange,
  // recharge.
  Button** buttons[] = {&m_earn, &m_exchange, &m_recharge};
  const QString titles[] = {QStringLiteral("赚摇币"), QStringLiteral("兑换"),
                            QStringLiteral("充值")};
  for (int i = 0; i < 3; ++i) {
    *buttons[i] = WalletHeaderParts::roundButton(titles[i]);
    addSubview(*buttons[i]);
  }
  layoutButtons();
}

void CoinDetailHeaderView::layoutButtons() {
  QList<Button*> shown;
  for (Button* b : {m_earn, m_exchange, m_recharge})
    if (!b->isHidden()) shown << b;
  // Only shown buttons count: with all three the row is 3 * (90 + 14) - 14 = 298 wide, so on a
  // 320-wide header it starts at x = 11.
  const double rowWidth = shown.size() * (st::kButtonWidth + st::kButtonGap) - st::kButtonGap;
  double x = (bounds().width() - rowWidth) / 2;
  for (Button* b : shown) {
    b->setFrame(QRectF(x, st::kButtonsY, st::kButtonWidth, st::kButtonHeight));
    x += st::kButtonWidth + st::kButtonGap;
  }
}

void CoinDetailHeaderView::updateWithPercentage(double percentage) {
  const double p = percentage;
  // At 0 the large parts are fully opaque; at 1 they are invisible.
  m_titleBk->setAlpha(1 - p);
  m_titleLabel->setAlpha(1 - p);
  m_coinIcon->setAlpha(1 - p);
  m_coinCountSmall->setAlpha(WalletHeaderParts::smallCountAlpha(p));
}
