/*
 * Builds the shake tip: a 220-point square picture centred on the screen that cycles four frames
 * over 2 s, and a tap recognizer with no action so taps stop at the tip. On show it registers a
 * shake-notification observer, which removes itself and dismisses the tip at once, without a fade.
 */
#include "home/TipShakeGIFView.h"

#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"

namespace {
namespace st {
constexpr double kSize = 220;
}  // namespace st
}  // namespace

TipShakeGIFView::TipShakeGIFView() {
  m_tipImageView->setFrame(QRectF(0, 0, st::kSize, st::kSize));
  m_tipImageView->setCenter(bounds().center());
  QList<Image> frames;
  for (const char* name : {"shake_big_0", "shake_big_1", "shake_big_0", "shake_big_2"})
    frames << Image::named(QString::fromLatin1(name));
  m_tipImageView->setImage(frames.first());
  m_tipImageView->setAnimationImages(frames);
  m_tipImageView->setAnimationDuration(kCycle);
  m_tipImageView->setAnimationRepeatCount(0);
  m_tipImageView->startAnimating();
  // Swallows taps: only a shake removes this tip.
  addGestureRecognizer(new TapGestureRecognizer);
}

TipShakeGIFView::~TipShakeGIFView() {
  // Removes every observation of this tip, so no handler runs on a freed view.
  NotificationCenter::defaultCenter().removeObserver(this);
}

void TipShakeGIFView::show() {
  TipGIFView::show();
  // Observation starts only at show, so a tip that is built but not shown ignores shakes.
  NotificationCenter::defaultCenter().addObserver(this, kFLNotificationShakeEvent,
                                                  [this](const Notification&) { shakeEvent(); });
}

void TipShakeGIFView::shakeEvent() {
  // Stops observing before dismissing, so a second shake does nothing.
  NotificationCenter::defaultCenter().removeObserver(this, kFLNotificationShakeEvent);
  dismissnow();
}
