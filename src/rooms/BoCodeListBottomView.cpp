/*
 * A rounded bar shows the first two codes, with a hint image at its right edge that pulses every
 * two seconds. A transparent button over the whole bar runs chickAllCodeList. The pulse runs on a
 * main-queue task that reschedules itself while the bar's window is visible and ends otherwise.
 */
#include "rooms/BoCodeListBottomView.h"

#include <QPointer>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace {
namespace st {
constexpr double kHint = 24;
constexpr double kHintRight = 10;
constexpr double kTextLeft = 10;
constexpr double kCodesFont = 15;
constexpr double kCorner = 5;
constexpr int kShownCodes = 2;
}  // namespace st
}  // namespace

BoCodeListBottomView::BoCodeListBottomView(const QRectF& frame) : View(frame) {
  const QRectF b = bounds();
  setBackgroundColor(UIColorHexBinary::prizeBarColor());
  setCornerRadius(st::kCorner);
  setClipsToBounds(true);

  // The label leaves room for the hint and a margin on each side of it: a 300-wide bar gives 300 -
  // 10 - 24 - 20 = 246.
  m_codes = new Label(QRectF(
      st::kTextLeft, 0, b.width() - st::kTextLeft - st::kHint - 2 * st::kHintRight, b.height()));
  m_codes->setFont(Fonts::boldSystem(st::kCodesFont));
  m_codes->setTextColor(UIColorHexBinary::roomCodeTextColor());
  addSubview(m_codes);

  m_hint = new ImageView(QRectF(b.width() - st::kHint - st::kHintRight,
                                (b.height() - st::kHint) / 2, st::kHint, st::kHint));
  m_hint->setImage(Image::named("bo_code_list_hint"));
  addSubview(m_hint);

  // The button is added last and resizes with the bar, so it lies over the label and the hint and
  // catches a tap anywhere on the bar.
  m_button = new Button(b);
  m_button->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  m_button->addAction([this](Button* sender) { chickList(sender); });
  addSubview(m_button);

  startPulseTimer();
}

BoCodeListBottomView::~BoCodeListBottomView() {
  stopPulseTimer();
}

void BoCodeListBottomView::updateCodes(const QStringList& codes) {
  QString text;
  // A list shorter than two shows what it has; an empty list clears the label.
  for (const QString& code : codes.mid(0, st::kShownCodes))
    text += QStringLiteral("%1 ").arg(code);
  m_codes->setText(text);
}

void BoCodeListBottomView::chickList(Button*) {
  if (chickAllCodeList) chickAllCodeList();
}

void BoCodeListBottomView::startAnimationMorphd() {
  // The transform is reset so each pulse starts from the hint's normal size. The weak pointer
  // skips any step that runs after the hint is gone.
  m_hint->setTransform(QTransform());
  QPointer<ImageView> hint(m_hint);
  const auto step = [hint](double sy, std::function<void(bool)> then) {
    View::animate(
        kPulseStep,
        [hint, sy] {
          if (hint) hint->setTransform(QTransform::fromScale(1, sy));
        },
        std::move(then));
  };
  step(1.1,
       [step](bool) { step(1.0, [step](bool) { step(0.9, [step](bool) { step(1.0, {}); }); }); });
}

void BoCodeListBottomView::startPulseTimer() {
  if (m_timer) return;
  scheduleTick();
}

void BoCodeListBottomView::stopPulseTimer() {
  if (!m_timer) return;
  MainQueue::main().cancel(m_timer);
  m_timer = 0;
}

void BoCodeListBottomView::scheduleTick() {
  QPointer<BoCodeListBottomView> self(this);
  m_timer = MainQueue::main().postAfter(kPulseInterval, [self] {
    if (!self) return;
    // The id is cleared before the visibility check, so a lapsed timer reads as not pulsing and
    // startPulseTimer can start it again.
    self->m_timer = 0;
    // Off screen the timer ends here; the owner starts it again on showing.
    if (!self->onScreen()) return;
    self->startAnimationMorphd();
    self->scheduleTick();
  });
}

bool BoCodeListBottomView::onScreen() const {
  const Window* w = window();
  return w && w->isVisible();
}
