/*
 * Builds the fetch-way chooser. The box height grows with the number of known ways. The title sits
 * on top, one button per way comes next at 50-point steps, and the "暂不领取" button comes last. Every
 * button reports through `block`.
 */
#include "prizes/PrizeGetWaysPopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kBoxWidth = 280;
constexpr double kInset = 20;
constexpr double kTitleHeight = 56;
constexpr double kButtonHeight = 40;
constexpr double kButtonStep = 50;
}  // namespace st
}  // namespace

QString PrizeGetWaysPopView::wayName(int code) {
  switch (code) {
    case 1:
      return QStringLiteral("邮递");
    case 2:
      return QStringLiteral("到店领取");
    case 3:
      return QStringLiteral("在线兑换");
    case 4:
      return QStringLiteral("人工充值");
    case 5:
      return QStringLiteral("银行转账");
    case 6:
      return QStringLiteral("彩票");
    default:
      return QString();
  }
}

namespace {
// Keeps codes that have a name, in their given order. Duplicates stay in, and unknown codes are
// dropped.
QList<int> knownWays(const QList<int>& codes) {
  QList<int> out;
  for (int code : codes)
    if (!PrizeGetWaysPopView::wayName(code).isEmpty()) out.append(code);
  return out;
}
}  // namespace

// The box size is computed before m_codes is set, so knownWays runs twice. With two ways, the
// height is 56 + 3*50 + 20 - 10 = 216.
PrizeGetWaysPopView::PrizeGetWaysPopView(const QList<int>& codes)
    : PrizePopView(
          QSizeF(st::kBoxWidth, st::kTitleHeight + (knownWays(codes).size() + 1) * st::kButtonStep +
                                    st::kInset - 10),
          4),
      m_codes(knownWays(codes)) {
  const double w = st::kBoxWidth - 2 * st::kInset;
  addBoxLabel(QRectF(st::kInset, 14, w, 28), QStringLiteral("请选择领取方式"), 17);
  double y = st::kTitleHeight;
  for (int code : m_codes) {
    Button* b = addBoxButton(QRectF(st::kInset, y, w, st::kButtonHeight), wayName(code));
    // The code is captured by value, so each button reports its own way.
    b->addAction([this, code](Button*) { chooseWay(code); });
    m_buttons.append(b);
    y += st::kButtonStep;
  }
  Button* later =
      addBoxButton(QRectF(st::kInset, y, w, st::kButtonHeight), QStringLiteral("暂不领取"), true);
  const Image back = Image::named("jcxq_105_b");
  // Insets of half the image width on each side leave only the image's centre to stretch across
  // the button.
  later->setBackgroundImage(back.resizableImageWithCapInsets(
      EdgeInsets{0, back.size().width() / 2, 0, back.size().width() / 2}));
  later->setTitleColor(Qt::white);
  later->addAction([this](Button*) { backAction(); });
}

void PrizeGetWaysPopView::chooseWay(int code) {
  // `block` may be unset. A chosen way closes at once, while "暂不领取" reports 0 and then fades out.
  if (block) block(code);
  dismissnow();
}

void PrizeGetWaysPopView::backAction() {
  if (block) block(0);
  doDismissWithAnim();
}
