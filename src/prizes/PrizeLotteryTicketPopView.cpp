/*
 * Builds the lottery ticket pop-up: a title, a centred row of seven round labels (six red, then
 * one blue), a button to draw again, and cancel and exchange buttons. The numbers come from
 * creatLotteryNums and are kept in m_nums, both at start and on each redraw. m_nums is what block
 * receives on confirmation.
 */
#include "prizes/PrizeLotteryTicketPopView.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kBoxWidth = 300;
constexpr double kBoxHeight = 220;
constexpr double kInset = 20;
constexpr double kBall = 25;
constexpr double kBallGap = 12;
constexpr double kBallTop = 70;
}  // namespace st
}  // namespace

PrizeLotteryTicketPopView::PrizeLotteryTicketPopView()
    : PrizePopView(QSizeF(st::kBoxWidth, st::kBoxHeight), 4) {
  const double w = st::kBoxWidth - 2 * st::kInset;
  addBoxLabel(QRectF(st::kInset, 14, w, 28), QStringLiteral("双色球彩票"), 17);
  // 7 * 25 + 6 * 12 = 247, so the row starts at (300 - 247) / 2 = 26.5.
  const double rowWidth = 7 * st::kBall + 6 * st::kBallGap;
  double x = (st::kBoxWidth - rowWidth) / 2;
  for (int i = 0; i < 7; ++i) {
    auto* ball = new Label(QRectF(x, st::kBallTop, st::kBall, st::kBall));
    // A radius of 12.5 is half the 25-point ball, which makes each label a circle.
    ball->setCornerRadius(12.5);
    ball->setClipsToBounds(true);
    ball->setTextAlignment(Qt::AlignCenter);
    ball->setFont(Fonts::system(12));
    ball->setTextColor(Qt::white);
    // Only index 6, the last ball, is blue.
    ball->setBackgroundColor(i < 6 ? UIColorHexBinary::lotteryRedBallColor()
                                   : UIColorHexBinary::lotteryBlueBallColor());
    box()->addSubview(ball);
    m_lables.append(ball);
    x += st::kBall + st::kBallGap;
  }
  addBoxButton(QRectF(st::kInset, 115, w, 34), QStringLiteral("换一注"), true)
      ->addAction([this](Button*) { refreshAction(); });
  addBottomButtons(
      QStringLiteral("取消"), [this] { backAction(); }, QStringLiteral("兑换"),
      [this] { payAction(); });
  m_nums = m_options.creatLotteryNums();
  showNums();
}

void PrizeLotteryTicketPopView::showNums() {
  // The loop stops at the shorter list; any balls past the numbers given keep their old text.
  for (int i = 0; i < m_lables.size() && i < m_nums.size(); ++i)
    m_lables[i]->setText(m_nums[i]);
}

void PrizeLotteryTicketPopView::refreshAction() {
  m_nums = m_options.creatLotteryNums();
  showNums();
}

void PrizeLotteryTicketPopView::payAction() {
  askConfirmation(QStringLiteral("是否兑换彩票"), QStringLiteral("兑换"), [this] {
    // block gets the numbers on show at the moment of confirmation.
    if (block) block(m_nums);
    dismissnow();
  });
}
