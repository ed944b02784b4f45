/*
 * Makes the red count badges. put removes any badge already on the view, then adds a new badge
 * sized to its text and pinned to the view's top right. on finds a badge by type among the view's
 * direct subviews only.
 */
#include "home/CountBadge.h"

#include "core/ui/UIColorHexBinary.h"

namespace st {
constexpr double kFont = 10;
constexpr double kPadding = 8;
constexpr int kTag = 0x0BAD6E;
}  // namespace st

CountBadge::CountBadge() {
  setFont(Fonts::system(st::kFont));
  setTextColor(Qt::white);
  setTextAlignment(Qt::AlignCenter);
  setBackgroundColor(UIColorHexBinary::defineRedColor());
  setCornerRadius(kHeight / 2);
  setClipsToBounds(true);
  setTag(st::kTag);
}

CountBadge* CountBadge::on(const View* view) {
  for (View* sub : view->subviews())
    if (auto* badge = qobject_cast<CountBadge*>(sub)) return badge;
  return nullptr;
}

CountBadge* CountBadge::put(View* view, const QString& count) {
  if (CountBadge* old = on(view)) old->dispose();
  auto* badge = new CountBadge;
  badge->setText(count);
  // The badge is the text width plus 8 points, but never less than 16. A 20-point text gives 28; a
  // text narrower than 8 points stays 16 wide, which makes a circle.
  const double w = std::max(
      kHeight, TextMetrics::size(count, badge->font(), QSizeF(), false).width() + st::kPadding);
  // Inside the marked view's top right corner: buttons clip their content.
  badge->setFrame(QRectF(view->bounds().width() - w, 0, w, kHeight));
  view->addSubview(badge);
  return badge;
}
