/*
 * Builds a 64 x 76 envelope that loops its frame animation from construction on and sends any tap
 * to touchHongBao. Frames are looked up by name and missing ones are left out, so whichever frames
 * exist share the same 2.0 s cycle.
 */
#include "home/HongBaoActionView.h"

#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"

HongBaoActionView::HongBaoActionView() : View(QRectF(0, 0, kWidth, kHeight)) {
  m_hongBaoImageView = new ImageView(bounds());
  m_hongBaoImageView->setContentMode(ImageView::ScaleAspectFit);
  QList<Image> frames;
  for (int i = 0; i < kFrames; ++i) {
    const QString name = QStringLiteral("hongbao_%1").arg(i);
    if (Image::exists(name)) frames << Image::named(name);
  }
  m_hongBaoImageView->setImage(Image::named("hongbao_0"));
  m_hongBaoImageView->setAnimationImages(frames);
  m_hongBaoImageView->setAnimationDuration(kCycleSeconds);
  m_hongBaoImageView->setAnimationRepeatCount(0);
  // The image view ignores touches so the tap reaches this view's recognizer.
  m_hongBaoImageView->setUserInteractionEnabled(false);
  addSubview(m_hongBaoImageView);
  m_hongBaoImageView->startAnimating();
  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer*) { hongbaoTap(); }));
}

void HongBaoActionView::hongbaoTap() {
  if (touchHongBao) touchHongBao();
}
