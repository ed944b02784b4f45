/*
 * FLToolBarView queues titles, then commitWithTarget lays them out as equal-width tabs across the
 * bounds initViewFrame set, with an underline kept above them and slid by showAnimeTo; switching
 * by index or identifier fires a tab's actions as a tap would. KKSwitchBarView spaces described
 * buttons evenly, tags them 1000 plus their index, and sends each tap through reloadFontBtns.
 */
#include "core/ui/ToolBars.h"

#include <QFontDatabase>
#include <cmath>

#include "core/ui/UIColorHexBinary.h"
#include "core/ui/ViewHelpers.h"
#include "platform/ui/Label.h"

// The dot is placed from the button's width at the time of the call and always ends hidden, so
// calling again also resets it.
void FLToolBarButton::addDot() {
  if (!m_hintDot) {
    m_hintDot = new View();
    addSubview(m_hintDot);
  }
  m_hintDot->setFrame(QRectF(bounds().width() - 10, 5, 5, 5));
  m_hintDot->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_hintDot->setCornerRadius(2.5);
  m_hintDot->setMasksToBounds(true);
  m_hintDot->setHidden(true);
  m_showDot = false;
}

void FLToolBarButton::setShowDot(bool show) {
  m_showDot = show;
  if (m_hintDot) m_hintDot->setHidden(!show);
}

FLToolBarView::FLToolBarView(const QRectF& frame) : View(frame) {}

void FLToolBarView::initViewFrame(const QSizeF& size) {
  setFrame(QRectF(QPointF(0, 0), size));
  if (!m_anime) {
    // The underline starts one point wide on the bottom row; commitWithTarget gives it the tab
    // width.
    m_anime = new View(QRectF(0, size.height() - 1, 1, 1));
    m_anime->setCornerRadius(0.5);
    m_anime->setHidden(true);
    addSubview(m_anime);
  }
}

void FLToolBarView::addButtonWithTitle(const QString& title, const QString& identify) {
  m_items << FLToolBarItem{title, identify, {}};
}

void FLToolBarView::commitWithTarget(Action action) {
  if (m_items.isEmpty()) return;
  // Tabs split the width evenly: 320 wide with 4 items gives 80 each, tab i at x = 80·i.
  const double w = bounds().width() / m_items.size();
  const double h = bounds().height();
  if (m_anime) {
    QRectF f = m_anime->frame();
    f.setWidth(w);
    m_anime->setFrame(f);
  }
  // Old tabs are disposed so a second commit does not stack new tabs over them.
  for (Button* b : m_buttons)
    b->dispose();
  m_buttons.clear();
  const QStringList families = QFontDatabase::families();
  // Uses the seventh installed font family at 14 when more than six exist, otherwise the system
  // font.
  const QFont font = families.size() > 6 ? Fonts::named(families.at(6), 14) : Fonts::system(14);
  for (int i = 0; i < m_items.size(); ++i) {
    auto* button = new FLToolBarButton(QRectF(w * i, 0, w, h));
    button->addDot();
    button->setTitle(m_items[i].title);
    button->setTitleColor(Qt::black);
    button->setTitleColor(Qt::gray, Button::Highlighted);
    button->setFont(font);
    button->setTag(i);
    UIButtonIdentify::setIdentify(button, m_items[i].identify);
    // With an empty action the tabs get none, so taps and the switchTo calls run nothing.
    if (action) button->addAction(action);
    addSubview(button);
    m_buttons << button;
  }
  // The underline is raised so the new tabs, added after it, do not cover it.
  if (m_anime) bringSubviewToFront(m_anime);
}

void FLToolBarView::switchToWithIndex(int index) {
  // Out-of-range indexes are ignored; a valid one runs the tab's actions as if tapped.
  if (index < 0 || index >= m_buttons.size()) return;
  m_buttons[index]->sendActionsForControlEvents(Button::TouchUpInside);
}

void FLToolBarView::switchToWithIdentify(const QString& identify) {
  // Only the first match, compared as text, is triggered.
  for (FLToolBarButton* b : m_buttons) {
    if (UIButtonIdentify::identify(b).toString() == identify) {
      b->sendActionsForControlEvents(Button::TouchUpInside);
      return;
    }
  }
}

void FLToolBarView::showAnimeWithColor(const QColor& color) {
  if (!m_anime) return;
  m_anime->setBackgroundColor(color);
  m_anime->setHidden(false);
}

void FLToolBarView::showAnimeTo(View* view) {
  if (!view || !m_anime) return;
  const double x = view->frame().x();
  // Only the left edge moves, over 0.15 s; the width stays the one commitWithTarget set.
  View::animate(0.15, [this, x] {
    QRectF f = m_anime->frame();
    f.moveLeft(x);
    m_anime->setFrame(f);
  });
}

void FLToolBarView::setShowHintDotWithIndex(int index) {
  if (index < 0 || index >= m_buttons.size()) return;
  if (!m_buttons[index]->showDot()) m_buttons[index]->setShowDot(true);
}

void FLToolBarView::setHideHintDotWithIndex(int index) {
  if (index < 0 || index >= m_buttons.size()) return;
  if (m_buttons[index]->showDot()) m_buttons[index]->setShowDot(false);
}

KKSwitchBarView::KKSwitchBarView(const QList<FontSizeButtonObject>& info, int selectedIndex,
                                 const QRectF& frame, const QSizeF& buttonSize)
    : View(frame) {
  setBackgroundColor(Qt::transparent);
  setFontSizeBtns(info, selectedIndex, buttonSize);
}

namespace {
Image capped(const QString& name) {
  const Image img = Image::named(name);
  // Cap insets are half the image's size, floored: a 21×11 image keeps 5 points top and bottom and
  // 10 at the sides, stretching only the middle.
  const double v = std::floor(img.size().height() / 2), h = std::floor(img.size().width() / 2);
  return img.resizableImageWithCapInsets(EdgeInsets{v, h, v, h});
}
}  // namespace

void KKSwitchBarView::setFontSizeBtns(const QList<FontSizeButtonObject>& info, int selectedIndex,
                                      const QSizeF& buttonSize) {
  for (Button* b : m_buttons)
    b->dispose();
  m_buttons.clear();
  m_info = info;
  const int count = int(info.size());
  if (count == 0) return;
  const double bh = buttonSize.height() > 0 ? buttonSize.height() : bounds().height();
  const double bw = buttonSize.width() > 0 ? buttonSize.width() : bounds().width() / count;
  // The leftover width is split into count+1 equal gaps: 300 wide with three 60-point buttons
  // gives (300−180)/4 = 30, buttons at x = 30, 120, 210. With the default width the gaps are 0.
  const double gap = (bounds().width() - count * bw) / (count + 1);
  for (int i = 0; i < count; ++i) {
    const FontSizeButtonObject& d = info[i];
    auto* b = new Button(QRectF(gap + (bw + gap) * i, (bounds().height() - bh) / 2, bw, bh));
    b->setBackgroundColor(Qt::transparent);
    // reloadFontBtns subtracts 1000 from the tag to get the index it reports.
    b->setTag(1000 + i);
    if (!d.buttonTitle.isNull()) b->setTitle(d.buttonTitle);
    if (d.buttonTitleDefaultColor.isValid()) b->setTitleColor(d.buttonTitleDefaultColor);
    if (d.buttonTitleSelectedColor.isValid())
      b->setTitleColor(d.buttonTitleSelectedColor, Button::Selected);
    if (!d.buttonDefaultImage.isEmpty()) b->setImage(capped(d.buttonDefaultImage));
    if (!d.buttonSelectedImage.isEmpty())
      b->setImage(capped(d.buttonSelectedImage), Button::Selected);
    if (!d.buttonBackgroudDefaultImage.isEmpty())
      b->setBackgroundImage(capped(d.buttonBackgroudDefaultImage));
    if (!d.buttonBackgroudSelectedImage.isEmpty())
      b->setBackgroundImage(capped(d.buttonBackgroudSelectedImage), Button::Selected);
    if (d.fontSize > 0) b->setFont(Fonts::system(d.fontSize));
    if (!d.identify.isNull()) UIButtonIdentify::setIdentify(b, d.identify);
    b->addAction([this](Button* tapped) { reloadFontBtns(tapped); });
    // A selectedIndex outside 0..count−1 leaves no button selected.
    b->setSelected(i == selectedIndex);
    m_buttons << b;
    addSubview(b);
  }
}

void KKSwitchBarView::reloadFontBtns(Button* button) {
  // An already selected button leaves the selection as is, but the index is still reported below.
  if (!button->isSelected()) {
    for (Button* b : m_buttons)
      b->setSelected(b == button);
  }
  const int index = button->tag() - 1000;
  if (selectedBlock) selectedBlock(index, UIButtonIdentify::identify(button));
  if (delegate) delegate->switchBarSelectedIndex(index, this);
}

void KKSwitchBarView::setDefaultSelectedIndex(int index) {
  if (index < 0 || index >= m_buttons.size()) return;
  // Changes only the selection; neither selectedBlock nor the delegate is called.
  for (int i = 0; i < m_buttons.size(); ++i)
    m_buttons[i]->setSelected(i == index);
}
