#include "usercentre/CoinDetailHeaderView.h"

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
constexpr double kNameY = 66;
constexpr double kNameHeight = 22;
constexpr double kIconY = 96;
constexpr double kIcon = 28;
constexpr double kCountY = 126;
constexpr double kCountHeight = 44;
constexpr double kButtonsY = 188;
constexpr double kButtonHeight = 32;
constexpr double kButtonWidth = 90;
constexpr double kButtonGap = 14;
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

CoinDetailHeaderView::CoinDetailHeaderView(double width)
    : FLTHeaderView(QRectF(0, 0, width, kHeight)) {
  setClipsToBounds(true);
  setParallaxOffset(kParallaxOffset);
  m_titleBk = new ImageView(QRectF(0, 0, width, kHeight));
  m_titleBk->setAutoresizingMask(View::FlexibleWidth);
  addSubview(m_titleBk);

  m_back = new Button(QRectF(4, st::kBarTop, st::kBack, st::kBack));
  m_back->setImage(Image::named("back_btn_w"));
  addSubview(m_back);
  m_coinTitle = new Label(QRectF(st::kBack + 8, st::kBarTop, 120, st::kBarHeight));
  m_coinTitle->setFont(Fonts::system(17));
  m_coinTitle->setTextColor(Qt::white);
  m_coinTitle->setText(QStringLiteral("我的摇币"));
  addSubview(m_coinTitle);
  m_coinCountSmall =
      new Label(QRectF(width - st::kSmallWidth - 15, st::kBarTop, st::kSmallWidth, st::kBarHeight));
  m_coinCountSmall->setFont(Fonts::system(17));
  m_coinCountSmall->setTextColor(Qt::white);
  m_coinCountSmall->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_coinCountSmall->setAlpha(0);
  addSubview(m_coinCountSmall);

  m_titleLabel = new Label(QRectF(0, st::kNameY, width, st::kNameHeight));
  m_titleLabel->setFont(Fonts::system(15));
  m_titleLabel->setTextColor(Qt::white);
  m_titleLabel->setTextAlignment(Qt::AlignCenter);
  addSubview(m_titleLabel);
  m_coinIcon = new ImageView(QRectF((width - st::kIcon) / 2, st::kIconY, st::kIcon, st::kIcon));
  m_coinIcon->setImage(Image::named("home_coin"));
  m_coinIcon->setContentMode(ImageView::ScaleAspectFit);
  addSubview(m_coinIcon);
  m_coinCount = new Label(QRectF(0, st::kCountY, width, st::kCountHeight));
  m_coinCount->setFont(Fonts::system(36));
  m_coinCount->setTextColor(Qt::white);
  m_coinCount->setTextAlignment(Qt::AlignCenter);
  addSubview(m_coinCount);

  Button** buttons[] = {&m_earn, &m_exchange, &m_recharge};
  const QString titles[] = {QStringLiteral("赚摇币"), QStringLiteral("兑换"),
                            QStringLiteral("充值")};
  for (int i = 0; i < 3; ++i) {
    *buttons[i] = headerButton(titles[i]);
    addSubview(*buttons[i]);
  }
  layoutButtons();
}

void CoinDetailHeaderView::layoutButtons() {
  QList<Button*> shown;
  for (Button* b : {m_earn, m_exchange, m_recharge})
    if (!b->isHidden()) shown << b;
  const double rowWidth = shown.size() * (st::kButtonWidth + st::kButtonGap) - st::kButtonGap;
  double x = (bounds().width() - rowWidth) / 2;
  for (Button* b : shown) {
    b->setFrame(QRectF(x, st::kButtonsY, st::kButtonWidth, st::kButtonHeight));
    x += st::kButtonWidth + st::kButtonGap;
  }
}

void CoinDetailHeaderView::updateWithPercentage(double percentage) {
  const double p = percentage;
  m_titleBk->setAlpha(1 - p);
  m_titleLabel->setAlpha(1 - p);
  m_coinIcon->setAlpha(1 - p);
  m_coinCountSmall->setAlpha(p >= 1 ? p : 0);
}
