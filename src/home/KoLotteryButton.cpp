#include "home/KoLotteryButton.h"

#include "platform/ui/ImageView.h"

// Makes a button that shows the "shack" picture over its whole frame; the picture ignores touches
// so presses reach the button.
KoLotteryButton::KoLotteryButton(const QRectF& frame) : Button(frame) {
  m_titleImageView = new ImageView(bounds());
  m_titleImageView->setImage(Image::named("shack"));
  m_titleImageView->setUserInteractionEnabled(false);
  addSubview(m_titleImageView);
}
