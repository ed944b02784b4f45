/*
 * Shows a prize's picture in a screen-wide image view whose height is the width times
 * kHeightRatio. The loading picture sits centred until a downloaded picture arrives, which is then
 * fitted by aspect.
 */
#include "prizes/PrizeImageView.h"

#include <QPointer>
#include <QUrl>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

PrizeImageView::PrizeImageView()
    : View(QRectF(0, 0, Screen::width(), Screen::width() * double(kHeightRatio))) {
  m_image = new ImageView(bounds());
  m_image->setBackgroundColor(Qt::white);
  addSubview(m_image);
}

void PrizeImageView::updateImage(const QString& url) {
  // This is reset to Center on each call, so a new URL's loading picture is not stretched by the
  // last ScaleAspectFit.
  m_image->setContentMode(ImageView::Center);
  m_image->setImageWithURL(QUrl(url), Image::named("image_loading"),
                           [image = QPointer(m_image)](const Image& loaded) {
                             if (image && !loaded.isNull())
                               image->setContentMode(ImageView::ScaleAspectFit);
                           });
}
