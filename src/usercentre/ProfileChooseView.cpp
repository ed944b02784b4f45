/*
 * Implements the shared chooser. The constructor builds a hidden, transparent dim layer with a
 * titled white box, subclasses add tagged buttons, and layoutChoices stacks the visible ones and
 * recentres the box. show() resets any visible state, before() attaches the view to the front
 * window and after() fades it in. Choosing and dismissing both end with the view hidden,
 * transparent and detached.
 */
#include "usercentre/ProfileChooseView.h"

#include <QPointer>

#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "usercentre/UserInfoProfile.h"

namespace {
namespace st {
constexpr double kDimAlpha = 0.3;
constexpr double kBoxSide = 40;
constexpr double kBoxRadius = 8;
constexpr double kTitleHeight = 44;
constexpr double kChoiceHeight = 44;
constexpr double kChoiceInset = 15;
constexpr double kChoiceGap = 8;
constexpr double kBottom = 15;
constexpr double kTitleFont = 16;
constexpr double kChoiceFont = 15;
}  // namespace st
}  // namespace

ProfileChooseView::ProfileChooseView(const QString& title) : View(Screen::bounds()) {
  setBackgroundColor(QColor(0, 0, 0, int(255 * st::kDimAlpha)));
  // The box starts at zero height; layoutChoices sets its real height and vertical position.
  m_content = new View(QRectF(st::kBoxSide, 0, bounds().width() - 2 * st::kBoxSide, 0));
  m_content->setBackgroundColor(Qt::white);
  m_content->setCornerRadius(st::kBoxRadius);
  addSubview(m_content);
  m_title = new Label(QRectF(0, 0, m_content->bounds().width(), st::kTitleHeight));
  m_title->setText(title);
  m_title->setFont(Fonts::boldSystem(st::kTitleFont));
  m_title->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_title->setTextAlignment(Qt::AlignCenter);
  m_content->addSubview(m_title);
  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer* r) {
    // Taps inside the box reach the buttons; only a tap on the dim area around it fades the
    // chooser out.
    if (!m_content->frame().contains(r->locationInView(this))) doDismissWithAnim();
  }));
  setHidden(true);
  setAlpha(0);
}

Button* ProfileChooseView::addChoice(const QString& title, int value) {
  auto* button = new Button(QRectF(
      st::kChoiceInset, 0, m_content->bounds().width() - 2 * st::kChoiceInset, st::kChoiceHeight));
  button->setTag(value);
  button->setTitle(title);
  button->setFont(Fonts::system(st::kChoiceFont));
  button->setTitleColor(UIColorHexBinary::darkTextGrayColor());
  button->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  button->setCornerRadius(st::kChoiceHeight / 2);
  button->addAction([this](Button* sender) { choose(sender); });
  m_content->addSubview(button);
  m_choices << button;
  layoutChoices();
  return button;
}

void ProfileChooseView::layoutChoices() {
  double y = st::kTitleHeight;
  for (Button* button : m_choices) {
    // Hidden choices take no slot, so no gap is left where they would be.
    if (button->isHidden()) continue;
    QRectF frame = button->frame();
    frame.moveTop(y);
    button->setFrame(frame);
    y += st::kChoiceHeight + st::kChoiceGap;
  }
  // This drops the gap after the last visible choice and adds the bottom margin. With two choices,
  // y ends at 44 + 52 + 52 = 148, so the height is 148 − 8 + 15 = 155.
  const double height = y - st::kChoiceGap + st::kBottom;
  m_content->setFrame(
      QRectF(st::kBoxSide, (bounds().height() - height) / 2, m_content->bounds().width(), height));
}

Button* ProfileChooseView::choiceTitled(const QString& title) const {
  for (Button* button : m_choices)
    if (!button->isHidden() && button->title() == title) return button;
  return nullptr;
}

void ProfileChooseView::choose(Button* sender) {
  // Without a `block`, a choice only dismisses; the tag is reported before the view is detached.
  if (block) block(sender->tag());
  dismissnow();
}

void ProfileChooseView::show() {
  // A visible chooser is reset first, so the fade always starts from alpha 0.
  if (!isHidden()) dismissnow();
  before();
  after();
}

void ProfileChooseView::before() {
  if (!superview()) UIWindowFrontWindow::AddViewToFront(this);
}

void ProfileChooseView::after() {
  setHidden(false);
  View::animate(kFade, [this] { setAlpha(1); });
}

void ProfileChooseView::doDismissWithAnim() {
  QPointer<ProfileChooseView> self(this);
  View::animate(
      kFade, [this] { setAlpha(0); },
      [self](bool) {
        if (self) self->dismissnow();
      });
}

void ProfileChooseView::dismissnow() {
  setHidden(true);
  setAlpha(0);
  removeFromSuperview();
}
