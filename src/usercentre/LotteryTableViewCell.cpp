/*
 * Shows one bet as a table row: seven round labels, the first six red and the last blue, a button
 * at the right edge and a half-point separator along the bottom. The constructor builds these
 * subviews once, layoutSubviews places them from fixed constants, and updateLottery only changes
 * the label texts. A tap on the button reaches resetBall, which passes the cell itself to its
 * delegate so the owner can find the cell's row.
 */
#include "usercentre/LotteryTableViewCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kLeft = 10;
constexpr double kBall = 28;
constexpr double kGap = 8;
constexpr double kResetWidth = 64;
constexpr double kResetHeight = 28;
constexpr double kRight = 10;
}  // namespace st
}  // namespace

LotteryTableViewCell::LotteryTableViewCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::white);
  // Index 0 to 5 get the red colour and index 6 the blue one, so m_lables runs in the same order
  // as the numbers of a bet.
  for (int i = 0; i < 7; ++i) {
    auto* ball = new Label;
    ball->setCornerRadius(st::kBall / 2);
    ball->setClipsToBounds(true);
    ball->setTextAlignment(Qt::AlignCenter);
    ball->setFont(Fonts::system(13));
    ball->setTextColor(Qt::white);
    ball->setBackgroundColor(i < 6 ? UIColorHexBinary::lotteryRedBallColor()
                                   : UIColorHexBinary::lotteryBlueBallColor());
    contentView()->addSubview(ball);
    m_lables << ball;
  }
  m_reset = new Button;
  m_reset->setTitle(QStringLiteral("换一注"));
  m_reset->setTitleColor(UIColorHexBinary::walletIncomeColor());
  m_reset->setFont(Fonts::system(14));
  m_reset->setBorderWidth(1);
  m_reset->setBorderColor(UIColorHexBinary::walletIncomeColor());
  m_reset->setCornerRadius(4);
  m_reset->addAction([this](Button*) { resetBall(); });
  contentView()->addSubview(m_reset);
  m_line = new View;
  m_line->setBackgroundColor(UIColorHexBinary::rowSeparatorColor());
  contentView()->addSubview(m_line);
}

void LotteryTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  double x = st::kLeft;
  for (Label* ball : m_lables) {
    // Balls are centred in kHeight, not in the bounds, and x advances 36 per ball: ball 0 sits at
    // 10 and ball 6 at 10 + 6 × 36 = 226, ending at 254.
    ball->setFrame(QRectF(x, (kHeight - st::kBall) / 2, st::kBall, st::kBall));
    x += st::kBall + st::kGap;
  }
  // The button is pinned 10 from the right edge whatever the width: on a 375-wide row its x is 375
  // - 64 - 10 = 301.
  m_reset->setFrame(QRectF(w - st::kResetWidth - st::kRight, (kHeight - st::kResetHeight) / 2,
                           st::kResetWidth, st::kResetHeight));
  m_line->setFrame(QRectF(0, kHeight - 0.5, w, 0.5));
}

void LotteryTableViewCell::updateLottery(const QStringList& numbers) {
  // Seven or more numbers fill the balls by index and any extra numbers are ignored; six or fewer
  // blank every ball.
  const bool full = numbers.size() > 6;
  for (int i = 0; i < m_lables.size(); ++i)
    m_lables[i]->setText(full ? numbers.value(i) : QString(""));
}

void LotteryTableViewCell::resetBall() {
  // With no delegate set, the tap does nothing.
  if (delegate) delegate->resetLottery(this);
}
