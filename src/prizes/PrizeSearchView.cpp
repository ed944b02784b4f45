/*
 * Builds a search pop-up that dims the screen and holds a box with a text field and a scrollable
 * grid of class buttons. A return in the field or a tap on a class hands the word or the class
 * code to the host's callback, then fades the pop-up out. A tap outside the box first drops the
 * keyboard, and a second tap outside closes the pop-up. The m_closed and m_closing flags let the
 * same instance be shown and closed repeatedly, and keep a late fade from removing a pop-up that
 * was shown again.
 */
#include "prizes/PrizeSearchView.h"

#include <QPointer>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace {
namespace st {
constexpr double kBoxSide = 25;
constexpr double kBoxHeight = 230;
constexpr double kPad = 15;
constexpr double kField = 36;
constexpr double kTitle = 20;
constexpr double kItemWidth = 80;
constexpr double kItemHeight = 30;
constexpr double kRowStep = 50;
constexpr int kColumns = 3;
}  // namespace st
}  // namespace

// The list is built once on first use. The second member of each pair is what the class buttons
// store as their tag and send back.
const QList<QPair<QString, QString>>& PrizeSearchView::prizeClassList() {
  static const QList<QPair<QString, QString>> list{
      {QStringLiteral("实物奖品"), QStringLiteral("1")},
      {QStringLiteral("奖券"), QStringLiteral("2")},
      {QStringLiteral("虚拟奖品"), QStringLiteral("3")},
      {QStringLiteral("现金"), QStringLiteral("4")},
      {QStringLiteral("彩票"), QStringLiteral("5")},
      {QStringLiteral("充值卡"), QStringLiteral("6")}};
  return list;
}

PrizeSearchView::PrizeSearchView() : View(Screen::bounds()) {
  setBackgroundColor(QColor(0, 0, 0, 77));
  const double bw = Screen::width() - 2 * st::kBoxSide;
  m_box =
      new View(QRectF(st::kBoxSide, (Screen::height() - st::kBoxHeight) / 2, bw, st::kBoxHeight));
  m_box->setBackgroundColor(Qt::white);
  m_box->setCornerRadius(8);
  m_box->setClipsToBounds(true);
  addSubview(m_box);
  m_field = new TextField(QRectF(st::kPad, st::kPad, bw - 2 * st::kPad, st::kField));
  m_field->setPlaceholder(QStringLiteral("输入奖品名称"));
  m_field->setFont(Fonts::system(14));
  m_field->setBorderWidth(0.5);
  m_field->setBorderColor(Qt::lightGray);
  m_field->setCornerRadius(4);
  m_field->shouldReturn = [this](TextField*) { return textFieldShouldReturn(); };
  m_box->addSubview(m_field);
  auto* title =
      new Label(QRectF(st::kPad, 2 * st::kPad + st::kField, bw - 2 * st::kPad, st::kTitle));
  title->setFont(Fonts::system(13));
  title->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  title->setText(QStringLiteral("按类别查找"));
  m_box->addSubview(title);
  // The scroll view starts 10 points under the title. With these constants, top = 2·15 + 36 + 20 +
  // 10 = 96, so the scroll view is 230 − 96 − 15 = 119 points high.
  const double top = title->frame().bottom() + 10;
  m_scroll =
      new ScrollView(QRectF(st::kPad, top, bw - 2 * st::kPad, st::kBoxHeight - top - st::kPad));
  m_box->addSubview(m_scroll);
  addGestureRecognizer(
      new TapGestureRecognizer([this](GestureRecognizer* r) { tapAt(r->locationInView(this)); }));
  updatePrizeClassItemViews();
}

QList<Button*> PrizeSearchView::classButtons() const {
  QList<Button*> out;
  for (QObject* child : m_scroll->findChildren<Button*>())
    out.append(static_cast<Button*>(child));
  return out;
}

// The old buttons are disposed first, so rebuilding never stacks a second grid.
void PrizeSearchView::updatePrizeClassItemViews() {
  for (Button* b : classButtons())
    b->dispose();
  const double w = m_scroll->bounds().width();
  // Three 80-point columns are spread edge to edge. On a 375-point screen the box is 325 wide and
  // the scroll view 295, so gap = (295 − 240) / 2 = 27.5.
  const double gap = (w - st::kColumns * st::kItemWidth) / (st::kColumns - 1);
  const auto& classes = prizeClassList();
  for (int k = 0; k < classes.size(); ++k) {
    const int c = k % st::kColumns, r = k / st::kColumns;
    auto* b = new Button(
        QRectF(c * (st::kItemWidth + gap), r * st::kRowStep, st::kItemWidth, st::kItemHeight));
    b->setBackgroundImage(Image::named("search_word_item_n"));
    b->setBackgroundImage(Image::named("search_word_item_p"), Button::Highlighted);
    b->setTitle(classes[k].first);
    b->setTitle(classes[k].first, Button::Highlighted);
    b->setTitleColor(Qt::black);
    b->setFont(Fonts::system(12));
    b->setTag(classes[k].second.toInt());
    b->addAction([this](Button* button) { chooseSearchWord(button); });
    m_scroll->addSubview(b);
  }
  // This is a ceiling division: six classes give two rows, needing 30 + 1·50 = 80 points. The
  // content size only ever grows here.
  const int rows = int((classes.size() + st::kColumns - 1) / st::kColumns);
  const double needed = st::kItemHeight + (rows - 1) * st::kRowStep;
  if (m_scroll->contentSize().height() < needed) m_scroll->setContentSize(QSizeF(w, needed));
}

void PrizeSearchView::chooseSearchWord(Button* button) {
  if (m_typeBlock) m_typeBlock(QString::number(button->tag()));
  doDismissWithAnim();
}

bool PrizeSearchView::textFieldShouldReturn() {
  m_searchWord = m_field->text();
  if (m_wordBlock) m_wordBlock(m_searchWord);
  doDismissWithAnim();
  return true;
}

// The test is strict, so a tap exactly on the box's edge counts as outside.
void PrizeSearchView::tapAt(const QPointF& point) {
  const QRectF box = m_box->frame();
  if (point.x() > box.left() && point.x() < box.right() && point.y() > box.top() &&
      point.y() < box.bottom())
    return;
  if (m_field->isFirstResponder()) {
    m_field->resignFirstResponder();
    return;
  }
  doDismissWithAnim();
}

void PrizeSearchView::clearSearchWords() {
  m_field->setText(QString());
}

void PrizeSearchView::show() {
  clearSearchWords();
  // A pop-up still up, or mid-fade, is removed at once before it is shown again.
  if (!m_closed) dismissnow();
  // Clearing m_closing makes an earlier fade-out's completion skip dismissnow(), so it cannot
  // remove the pop-up just shown.
  m_closing = false;
  // The view is added to the front only when it has no parent. With Caller ownership, the host
  // stays responsible for deleting it.
  if (!parentWidget()) Application::addViewToFront(this, PopupOwnership::Caller);
  m_closed = false;
  setAlpha(0);
  View::animate(kFade, [this] { setAlpha(1); });
}

void PrizeSearchView::doDismissWithAnim() {
  // A repeated request during the fade is ignored. The QPointer lets the completion run safely
  // even if the view was deleted meanwhile.
  if (m_closing) return;
  m_closing = true;
  m_field->resignFirstResponder();
  View::animate(
      kFade, [this] { setAlpha(0); },
      [self = QPointer(this)](bool) {
        if (self && self->m_closing) self->dismissnow();
      });
}

void PrizeSearchView::dismissnow() {
  m_closing = false;
  m_closed = true;
  setAlpha(0);
  removeFromSuperview();
}
