/*
 * Provides the shared dimmed full-screen tip that subclasses fill with a picture. A file-level
 * guarded pointer tracks the one tip that is up. show dismisses any other tip, adds this one to
 * the front window and fades it in. dismissnow clears the pointer, posts the dismissal and removes
 * the view. m_gone limits dismissal to once per showing.
 */
#include "home/TipGIFView.h"

#include <QPointer>

#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {
constexpr double kDimAlpha = 0.6;

// A QPointer, so a freed tip reads as null.
QPointer<TipGIFView>& upNow() {
  static QPointer<TipGIFView> tip;
  return tip;
}
}  // namespace

TipGIFView::TipGIFView() : View(Screen::bounds()) {
  setBackgroundColor(QColor::fromRgbF(0, 0, 0, kDimAlpha));
  m_tipImageView = new ImageView;
  m_tipImageView->setContentMode(ImageView::ScaleAspectFit);
  m_tipImageView->setUserInteractionEnabled(false);
  addSubview(m_tipImageView);
}

TipGIFView* TipGIFView::shownTip() {
  return upNow();
}

void TipGIFView::show() {
  if (TipGIFView* other = upNow(); other && other != this) other->dismissnow();
  // A tip that is already visible is dismissed, posting its dismissal, before it is shown again.
  if (!isHidden()) dismissnow();
  // If the front window refuses the view, show stops after any dismissals.
  if (!superview() && !Application::addViewToFront(this)) return;
  // Resets m_gone so this showing can be dismissed again.
  m_gone = false;
  upNow() = this;
  setHidden(false);
  setAlpha(0);
  QPointer<TipGIFView> self(this);
  View::animate(kFadeSeconds, [self] {
    if (self) self->setAlpha(1);
  });
  NotificationCenter::defaultCenter().post(kFLNotificationForGIFViewShow);
}

void TipGIFView::doDismissWithAnim() {
  QPointer<TipGIFView> self(this);
  View::animate(
      kFadeSeconds,
      [self] {
        if (self) self->setAlpha(0);
      },
      [self](bool) {
        if (self) self->dismissnow();
      });
}

void TipGIFView::dismissnow() {
  // Repeated calls post nothing, such as a fade completion after a shake has already dismissed the
  // tip.
  if (m_gone) return;
  m_gone = true;
  // The shared pointer is cleared only if it still points here, which leaves a newer tip in place.
  if (upNow() == this) upNow() = nullptr;
  NotificationCenter::defaultCenter().post(kFLNotificationForGIFViewDismiss);
  setHidden(true);
  setAlpha(0);
  removeFromSuperview();
}
