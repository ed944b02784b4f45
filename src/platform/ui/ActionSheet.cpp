/*
 * Builds and runs the action sheet. The constructor records the titles and the cancel index, and
 * build() lays out the panel only once, on the first show(). show() puts the sheet on the front
 * window and slides the panel up from just below its bottom edge. choose() reports the tap, then
 * slides the panel back down and disposes of the sheet. m_built keeps the layout from being built
 * twice, and m_closing lets only the first choice through.
 */
#include "platform/ui/ActionSheet.h"

#include <QPointer>

#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/KitLog.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace {
namespace st {
constexpr double kMargin = 8;
constexpr double kRowHeight = 57;
constexpr double kTitlePadding = 14;
constexpr double kMinTitleHeight = 44;
constexpr double kCorner = 13;
constexpr double kSeparator = 0.5;
const QColor kBackdrop(0, 0, 0, 102);
const QColor kGroup(255, 255, 255, 245);
const QColor kSeparatorColor(0xc8, 0xc7, 0xcc);
const QColor kTitleColor(0x8f, 0x8e, 0x94);
const QColor kButtonColor(0x00, 0x7a, 0xff);
const QColor kDestructiveColor(0xff, 0x3b, 0x30);
}  // namespace st

// A hairline row divider kSeparator high and as wide as the group, laid at the top of the row that
// begins at y.
View* separator(double y, double width) {
  auto* line = new View(QRectF(0, y, width, st::kSeparator));
  line->setBackgroundColor(st::kSeparatorColor);
  return line;
}
}  // namespace

// With a non-empty cancelTitle the cancel button takes the index just after the buttons (two
// buttons give cancel index 2). With an empty one the index is -1 and no cancel button is built.
ActionSheet::ActionSheet(const QString& title, const QStringList& buttons,
                         const QString& cancelTitle)
    : View(QRectF()),
      m_title(title),
      m_titles(buttons),
      m_cancelTitle(cancelTitle),
      m_cancelIndex(cancelTitle.isEmpty() ? -1 : int(buttons.size())),
      m_panel(new View) {
  addSubview(m_panel);
  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer* r) {
    // A tap outside the panel's frame, on the backdrop, chooses the cancel index, which is -1 when
    // there is no cancel button. Taps inside the panel are left to its buttons.
    if (!m_panel->frame().contains(r->locationInView(this))) choose(m_cancelIndex);
  }));
}

QString ActionSheet::buttonTitle(int index) const {
  if (index == m_cancelIndex) return m_cancelTitle;
  // Any index that is neither the cancel index nor a normal button gives an empty title.
  return index >= 0 && index < m_titles.size() ? m_titles.at(index) : QString();
}

Button* ActionSheet::buttonAtIndex(int index) const {
  return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

void ActionSheet::setDestructiveButtonIndex(int index) {
  // Only the index of a normal button is kept. The cancel index or any out-of-range value clears
  // it to -1.
  m_destructiveIndex = index >= 0 && index < m_titles.size() ? index : -1;
}

// The panel: the title and the buttons in one rounded group, the cancel
// button in a second one below, each row separated by a hairline.
void ActionSheet::build() {
  const double width = bounds().width() - 2 * st::kMargin;
  // Buttons are appended to m_buttons in build order, which is index order (0..n-1, then cancel at
  // n), so buttonAtIndex() can look them up by position. Each button's tag is its index, and its
  // action calls choose() with that index.
  auto makeButton = [this, width](int index, double y, View* group) {
    auto* button = new Button(QRectF(0, y, width, st::kRowHeight));
    button->setTitle(buttonTitle(index));
    const bool cancel = index == m_cancelIndex;
    button->setFont(cancel ? Fonts::boldSystem(20) : Fonts::system(20));
    button->setTitleColor(index == m_destructiveIndex ? st::kDestructiveColor : st::kButtonColor);
    button->setTag(index);
    button->addAction([this, index](Button*) { choose(index); });
    group->addSubview(button);
    m_buttons << button;
  };

  double y = 0;
  // The upper group exists only with a title or at least one button. Otherwise the cancel group
  // starts at y = 0.
  if (!m_title.isEmpty() || !m_titles.isEmpty()) {
    auto* group = new View(QRectF(0, 0, width, 0));
    group->setBackgroundColor(st::kGroup);
    group->setCornerRadius(st::kCorner);
    group->setMasksToBounds(true);
    double gy = 0;
    if (!m_title.isEmpty()) {
      auto* label = new Label;
      label->setFont(Fonts::system(13));
      label->setTextColor(st::kTitleColor);
      label->setNumberOfLines(0);
      label->setTextAlignment(Qt::AlignHCenter);
      label->setText(m_title);
      const double textWidth = width - 2 * st::kTitlePadding;
      // The title row is the label's fitted height plus padding above and below, but never less
      // than kMinTitleHeight. For example, text 16 high gives 16 + 28 = 44, and text 48 high gives
      // 76.
      const double h =
          std::max(st::kMinTitleHeight,
                   label->sizeThatFits(QSizeF(textWidth, 1000)).height() + 2 * st::kTitlePadding);
      label->setFrame(QRectF(st::kTitlePadding, 0, textWidth, h));
      group->addSubview(label);
      gy = h;
    }
    for (int i = 0; i < m_titles.size(); ++i) {
      // Every row with something above it gets a separator at its top. The first button under no
      // title gets none because gy is still 0.
      if (gy > 0) group->addSubview(separator(gy, width));
      makeButton(i, gy, group);
      gy += st::kRowHeight;
    }
    group->setFrame(QRectF(0, 0, width, gy));
    m_panel->addSubview(group);
    y = gy + st::kMargin;
  }
  if (m_cancelIndex >= 0) {
    auto* group = new View(QRectF(0, y, width, st::kRowHeight));
    group->setBackgroundColor(Qt::white);
    group->setCornerRadius(st::kCorner);
    group->setMasksToBounds(true);
    makeButton(m_cancelIndex, 0, group);
    m_panel->addSubview(group);
    // y ends as the panel's height, including one trailing margin. For example, a 44 title plus
    // two rows gives gy = 158 and y = 166, then the cancel row brings y to 166 + 57 + 8 = 231.
    y += st::kRowHeight + st::kMargin;
  }
  // The panel starts with its top on the sheet's bottom edge, out of sight, ready to slide up.
  m_panel->setFrame(QRectF(st::kMargin, bounds().height(), width, y));
  m_built = true;
}

QRectF ActionSheet::shownPanelFrame() const {
  const QRectF f = m_panel->frame();
  // Keeps the x and size and raises the top by the panel's own height, so its bottom meets the
  // sheet's bottom. The trailing margin inside that height leaves the gap below the last group.
  return QRectF(f.x(), bounds().height() - f.height(), f.width(), f.height());
}

bool ActionSheet::show() {
  Window* window = Application::frontWindow();
  // The sheet is scheduled for deletion here, so after a false return the caller must not use it
  // again.
  if (!window) {
    qCWarning(lcKit) << "action sheet: no window to show it on";
    deleteLater();
    return false;
  }
  setFrame(window->bounds());
  if (!m_built) build();
  setWindowLevel(WindowLevel::Overlays);
  window->addSubview(this);
  // The starting state is set without animation, so the animation below runs from transparent and
  // hidden to dimmed and shown.
  View::performWithoutAnimation([this] {
    setBackgroundColor(Qt::transparent);
    m_panel->setFrame(QRectF(m_panel->frame().x(), bounds().height(), m_panel->frame().width(),
                             m_panel->frame().height()));
  });
  View::animate(kAnimationDuration, [this] {
    setBackgroundColor(st::kBackdrop);
    m_panel->setFrame(shownPanelFrame());
  });
  return true;
}

// Reports the choice at once, then slides the sheet away and deletes it.
// Taps while it goes are ignored.
void ActionSheet::choose(int index) {
  if (m_closing) return;
  m_closing = true;
  // clicked may delete the sheet. The guard notices that and skips the slide-out.
  QPointer<ActionSheet> self(this);
  if (clicked) clicked(index);
  if (!self) return;
  View::animate(
      kAnimationDuration,
      [this] {
        setBackgroundColor(Qt::transparent);
        QRectF f = m_panel->frame();
        f.moveTop(bounds().height());
        m_panel->setFrame(f);
      },
      [self](bool) {
        // Captures the guard rather than this, since the sheet may be deleted before the animation
        // ends.
        if (self) self->dispose();
      });
}
