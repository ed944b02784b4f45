/*
 * Builds a fixed 300 × 180 pop-up that offers a prize's money price and coin price side by side,
 * each half with a number label, a unit label and a pay button. updatePrizeInfo sizes each number
 * label to its text and recentres the number and unit in their half. It enables a button only when
 * that button's stock reads above zero. A button tap goes through choose, which removes the pop-up
 * at once before handing 1 or 2 to the callbacks. A tap anywhere but an enabled button dismisses
 * the pop-up with its animation.
 */
#include "prizes/PrizePayTypePopView.h"

#include "core/ui/UIColorHexBinary.h"
#include "payments/PrizeMoney.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kBoxWidth = 300;
constexpr double kBoxHeight = 180;
constexpr double kCornerRadius = 6;
constexpr double kTitleTop = 14;
constexpr double kPriceTop = 62;
constexpr double kPriceHeight = 30;
constexpr double kUnitWidth = 34;
constexpr double kButtonTop = 116;
constexpr double kButtonHeight = 38;
constexpr double kButtonInset = 16;
constexpr double kPriceFont = 22;
}  // namespace st
}  // namespace

const QString PrizePayTypePopView::kNibName = QStringLiteral("PrizePayTypePopView");

PrizePayTypePopView::PrizePayTypePopView()
    : PrizePopView(QSizeF(st::kBoxWidth, st::kBoxHeight), st::kCornerRadius) {
  // The background is stretched with 20-point top and 10-point bottom cap insets, so its ends keep
  // their shape at the box's size.
  m_backgroundImage = new ImageView(box()->bounds());
  m_backgroundImage->setImage(Image::named(QStringLiteral("pop_back"))
                                  .resizableImageWithCapInsets(EdgeInsets{20, 0, 10, 0}));
  box()->addSubview(m_backgroundImage);
  addBoxLabel(QRectF(0, st::kTitleTop, st::kBoxWidth, 24), QStringLiteral("请选择支付方式"), 16);
  const double half = st::kBoxWidth / 2;
  // The divider runs down the middle of the box, from 10 points above the prices to 50 points
  // below the buttons' top.
  auto* line = new View(QRectF(half, st::kPriceTop - 10, 1, st::kButtonTop - st::kPriceTop + 50));
  line->setBackgroundColor(UIColorHexBinary::rowSeparatorColor());
  box()->addSubview(line);
  auto price = [&](double x, QColor color) {
    // Number labels start at the minimum width; layoutHalf resizes them once a price is known.
    Label* l = addBoxLabel(QRectF(x, st::kPriceTop, kMinWidth, st::kPriceHeight), QString(),
                           st::kPriceFont);
    l->setTextColor(color);
    l->setNumberOfLines(1);
    return l;
  };
  m_rmbNum = price(0, UIColorHexBinary::defineGlobalColor());
  m_rmbUnit = addBoxLabel(QRectF(0, st::kPriceTop, st::kUnitWidth, st::kPriceHeight),
                          QStringLiteral("元"), 13);
  m_ybNum = price(half, UIColorHexBinary::defineOrangeColor());
  m_ybUnit = addBoxLabel(QRectF(half, st::kPriceTop, st::kUnitWidth, st::kPriceHeight),
                         QStringLiteral("摇币"), 13);
  const double bw = half - 2 * st::kButtonInset;
  m_rmbPay = addBoxButton(QRectF(st::kButtonInset, st::kButtonTop, bw, st::kButtonHeight),
                          QStringLiteral("现金购买"));
  m_ybPay = addBoxButton(QRectF(half + st::kButtonInset, st::kButtonTop, bw, st::kButtonHeight),
                         QStringLiteral("摇币购买"));
  m_rmbPay->addAction([this](Button*) { rmbPayAction(); });
  m_ybPay->addAction([this](Button*) { ybPayAction(); });
  // Initial layout at the minimum width, before any prices arrive.
  layoutHalf(m_rmbNum, m_rmbUnit, kMinWidth, 0);
  layoutHalf(m_ybNum, m_ybUnit, kMinWidth, half);
  addGestureRecognizer(new TapGestureRecognizer(
      [this](GestureRecognizer* r) { tapAction(r->locationInView(this)); }));
}

double PrizePayTypePopView::hightChangedByText(const QString& text, const QSizeF& size,
                                               const QFont& font) {
  // Empty text gives the minimum width without measuring. Otherwise the result is the measured
  // width, clamped: 60 stays 60, 10 becomes 27, 200 becomes 150.
  if (text.isEmpty()) return kMinWidth;
  const QSizeF measured = TextMetrics::size(text, font, QSizeF(kMaxWidth, size.height()));
  return qBound(kMinWidth, measured.width(), kMaxWidth);
}

void PrizePayTypePopView::layoutHalf(Label* number, Label* unit, double width, double halfX) {
  const double half = st::kBoxWidth / 2;
  // Centres number plus unit inside their 150-point half and never starts left of it. Example:
  // width 40 gives (150 - 40 - 34) / 2 = 38, so the number starts at halfX + 38 and the unit at
  // halfX + 80. Width 150 gives a negative offset, which clamps to 0.
  const double x = halfX + qMax(0.0, (half - width - st::kUnitWidth) / 2);
  QRectF f = number->frame();
  f.setLeft(x);
  f.setWidth(width);
  number->setFrame(f);
  QRectF u = unit->frame();
  // The unit follows the number after a 2-point gap.
  u.moveLeft(x + width + 2);
  unit->setFrame(u);
  unit->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

double PrizePayTypePopView::rmbWLayout() const {
  return m_rmbNum->frame().width();
}

double PrizePayTypePopView::ybWLayout() const {
  return m_ybNum->frame().width();
}

void PrizePayTypePopView::updatePrizeInfo(const PrizeDetailItem& item) {
  const double rmbW =
      hightChangedByText(item.rmbprice(), m_rmbNum->frame().size(), m_rmbNum->font());
  const double ybW = hightChangedByText(item.points(), m_ybNum->frame().size(), m_ybNum->font());
  layoutHalf(m_rmbNum, m_rmbUnit, rmbW, 0);
  layoutHalf(m_ybNum, m_ybUnit, ybW, st::kBoxWidth / 2);
  m_rmbNum->setText(item.rmbprice());
  m_ybNum->setText(item.points());
  // A stock that cannot be read counts as none.
  m_rmbPay->setEnabled(PrizeMoney::wholeNumber(item.rmbcount()) > 0);
  m_ybPay->setEnabled(PrizeMoney::wholeNumber(item.excount()) > 0);
  // Enabled buttons take the theme colour and disabled ones the separator grey, so the state shows
  // on the button.
  for (Button* b : {m_rmbPay, m_ybPay})
    b->setBackgroundColor(b->isEnabled() ? UIColorHexBinary::defineGlobalColor()
                                         : UIColorHexBinary::rowSeparatorColor());
}

void PrizePayTypePopView::choose(int choice) {
  // Ignored once isClosing() is true, so a second tap during dismissal sends no choice.
  if (isClosing()) return;
  // Taken off at once, without the fade, before the host acts.
  dismissnow();
  // Both callbacks receive the same choice, block first.
  if (block) block(choice);
  if (payChosen) payChosen(choice);
}

void PrizePayTypePopView::rmbPayAction() {
  choose(1);
}

void PrizePayTypePopView::ybPayAction() {
  choose(2);
}

void PrizePayTypePopView::tapAction(const QPointF& point) {
  // The tap point is converted into the box's coordinates, where the buttons' frames live. A tap
  // on an enabled button is left to that button; a tap on a disabled button or anywhere else
  // closes the pop-up.
  for (Button* b : {m_rmbPay, m_ybPay})
    if (b->frame().contains(convertPoint(point, box())) && b->isEnabled()) return;
  doDismissWithAnim();
}
