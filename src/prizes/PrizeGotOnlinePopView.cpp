/*
 * Builds the online redemption pop-up: a title, a bordered text view that starts out showing the
 * grey hint, and cancel and exchange buttons. The view's tag holds its state: kHintTag while the
 * hint is on show, kEditingTag once editing has begun, when the hint is wiped and the text turns
 * black. payAction checks the text, asks for confirmation, then hands the text to block and
 * dismisses. Taps outside the box first drop the focus, then close.
 */
#include "prizes/PrizeGotOnlinePopView.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace {
namespace st {
constexpr double kBoxWidth = 300;
constexpr double kBoxHeight = 260;
constexpr double kSmallScreenTop = 100;
constexpr double kInset = 20;
constexpr double kTextTop = 50;
constexpr double kTextHeight = 130;
}  // namespace st
}  // namespace

const QString PrizeGotOnlinePopView::kHint = QStringLiteral("如手机号码、游戏账号等");

PrizeGotOnlinePopView::PrizeGotOnlinePopView()
    : PrizePopView(QSizeF(st::kBoxWidth, st::kBoxHeight), 4) {
  // w = 300 - 2 * 20 = 260, the width the title and the text view share.
  const double w = st::kBoxWidth - 2 * st::kInset;
  addBoxLabel(QRectF(st::kInset, 12, w, 28), QStringLiteral("请输入兑奖信息"), 17);
  m_text = new TextView(QRectF(st::kInset, st::kTextTop, w, st::kTextHeight));
  m_text->setFont(Fonts::system(14));
  m_text->setBorderWidth(0.5);
  m_text->setBorderColor(Qt::lightGray);
  m_text->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_text->setText(kHint);
  m_text->setTextColor(UIColorHexBinary::prizeHintTextColor());
  m_text->setTag(kHintTag);
  box()->addSubview(m_text);
  addBottomButtons(
      QStringLiteral("取消"), [this] { backAction(); }, QStringLiteral("兑换"),
      [this] { payAction(); });
  addGestureRecognizer(new TapGestureRecognizer(
      [this](GestureRecognizer* r) { tapAction(r->locationInView(this)); }));
  setSmallScreenTop(st::kSmallScreenTop);
  watchInputs();
}

void PrizeGotOnlinePopView::inputWillBeginEditing(QObject*) {
  beginEditing();
}

void PrizeGotOnlinePopView::beginEditing() {
  // Only the first edit clears the view: once the tag is kEditingTag, later edits keep what was
  // typed, so the hint never comes back.
  if (m_text->tag() != kHintTag) return;
  m_text->setText(QString());
  m_text->setTextColor(Qt::black);
  m_text->setTag(kEditingTag);
}

void PrizeGotOnlinePopView::tapAction(const QPointF& point) {
  const QRectF f = box()->frame();
  // The comparisons are strict, so a tap exactly on the box's edge counts as outside.
  const bool inside = point.x() > f.left() && point.x() < f.right() && point.y() > f.top() &&
                      point.y() < f.bottom();
  if (inside) return;
  // While typing, the first outside tap only drops the focus; a second one closes the pop-up.
  if (m_text->isFirstResponder()) {
    m_text->resignFirstResponder();
    return;
  }
  doDismissWithAnim();
}

void PrizeGotOnlinePopView::payAction() {
  if (m_text->isFirstResponder()) m_text->resignFirstResponder();
  const QString text = m_text->text();
  // Text still equal to the hint, as when editing never began, is refused like empty text.
  if (text.isEmpty() || text == kHint) {
    showCheckFailure(QStringLiteral("请输入兑奖要求输入的内容"), QStringLiteral("确定"));
    return;
  }
  // size() counts UTF-16 units, so a character outside the basic plane uses two of the 1000.
  if (text.size() > kMaxLength) {
    showCheckFailure(QStringLiteral("领奖字数已超过规定的1000字"), QStringLiteral("确定"));
    return;
  }
  askConfirmation(QStringLiteral("是否兑换"), QStringLiteral("兑换"), [this] {
    // The text is read again when the confirmation fires.
    if (block) block(m_text->text());
    dismissnow();
  });
}
