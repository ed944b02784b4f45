/*
 * Sets up the sign-in tip: a 240 x 200 picture at (8, 20) whose five frames play 0, 1, 2, 1, 0
 * over 2 s and repeat, plus a tap recognizer that calls tapAction.
 */
#include "home/TipLoginGIFView.h"

#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"

namespace {
namespace st {
constexpr double kLeft = 8;
constexpr double kTop = 20;
constexpr double kWidth = 240;
constexpr double kHeight = 200;
}  // namespace st
}  // namespace

TipLoginGIFView::TipLoginGIFView() {
  m_tipImageView->setFrame(QRectF(st::kLeft, st::kTop, st::kWidth, st::kHeight));
  QList<Image> frames;
  for (const char* name :
       {"tip_login_0", "tip_login_1", "tip_login_2", "tip_login_1", "tip_login_0"})
    frames << Image::named(QString::fromLatin1(name));
  m_tipImageView->setImage(frames.first());
  m_tipImageView->setAnimationImages(frames);
  m_tipImageView->setAnimationDuration(kCycle);
  m_tipImageView->setAnimationRepeatCount(0);
  m_tipImageView->startAnimating();
  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer*) { tapAction(); }));
}

void TipLoginGIFView::tapAction() {
  // The callback runs before the fade starts. Without one, the tap still dismisses.
  if (m_tip) m_tip();
  doDismissWithAnim();
}
