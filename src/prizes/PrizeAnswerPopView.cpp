/*
 * Builds a fixed 280 by 170 pop-up: the question sits in a 70-point label near the top, and the no
 * and yes buttons run along the bottom. Both buttons go through answer().
 */
#include "prizes/PrizeAnswerPopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kBoxWidth = 280;
constexpr double kBoxHeight = 170;
constexpr double kInset = 20;
constexpr double kCornerRadius = 5;
}  // namespace st
}  // namespace

PrizeAnswerPopView::PrizeAnswerPopView(const QString& question, const QString& yesTitle,
                                       const QString& noTitle)
    : PrizePopView(QSizeF(st::kBoxWidth, st::kBoxHeight), st::kCornerRadius) {
  const double w = st::kBoxWidth - 2 * st::kInset;
  addBoxLabel(QRectF(st::kInset, 20, w, 70), question, 16);
  addBottomButtons(
      noTitle, [this] { answer(false); }, yesTitle, [this] { answer(true); });
}

void PrizeAnswerPopView::answer(bool yes) {
  if (isClosing()) return;  // one answer per pop-up
  if (block) block(yes);
  // block runs before the dismissal starts. isClosing then turns away a second tap made during the
  // fade.
  doDismissWithAnim();
}
