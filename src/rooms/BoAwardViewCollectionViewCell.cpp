/*
 * Shows one lobby page: a prize picture filling the cell above a countdown strip at the bottom.
 * The constructor creates both subviews, and layoutSubviews sizes them from the current bounds.
 * updateBoAwardPrizeData is called per prize and resets the picture before loading a new one.
 */
#include "rooms/BoAwardViewCollectionViewCell.h"

#include <QDateTime>
#include <QPointer>
#include <QUrl>

#include "api/BoAwardRecords.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/CountdownLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/RoomsLog.h"

BoAwardViewCollectionViewCell::BoAwardViewCollectionViewCell(const QRectF& frame) : View(frame) {
  setBackgroundColor(Qt::white);
  m_image = new ImageView;
  m_image->setContentMode(ImageView::Center);
  addSubview(m_image);
  m_timer = new CountdownLabel;
  m_timer->setFont(Fonts::boldSystem(17));
  m_timer->setTextColor(UIColorHexBinary::defineGlobalColor());
  m_timer->setTextAlignment(Qt::AlignCenter);
  m_timer->setFormatter(&BoAwardFormat::lobbyCountdown);
  addSubview(m_timer);
  // Gives both subviews frames at the creation size; later resizes go through the override.
  layoutSubviews();
}

void BoAwardViewCollectionViewCell::layoutSubviews() {
  const QRectF b = bounds();
  // The picture takes everything above the 40-point strip. A frame lower than 40, such as 30,
  // gives the picture height 0 rather than a negative one.
  m_image->setFrame(QRectF(0, 0, b.width(), std::max(0.0, b.height() - kTimerHeight)));
  m_timer->setFrame(QRectF(0, b.height() - kTimerHeight, b.width(), kTimerHeight));
}

void BoAwardViewCollectionViewCell::updateBoAwardPrizeData(
    const std::optional<BoAwardPrizeItem>& prize) {
  const Image placeholder = Image::named(QStringLiteral("image_loading"));
  // Reset first so a cell reused after an earlier prize shows the placeholder centred again.
  m_image->setContentMode(ImageView::Center);
  if (!prize) {
    m_image->setImage(placeholder);
    m_timer->setSecondsLeft(0);
    return;
  }
  QPointer<ImageView> image(m_image);
  // The guard skips the change if the image view is gone by the time the download finishes. Only a
  // real image switches to aspect-fit; a failed load keeps the centred placeholder.
  m_image->setImageWithURL(QUrl(prize->imgpath()), placeholder, [image](const Image& got) {
    if (image && !got.isNull()) image->setContentMode(ImageView::ScaleAspectFit);
  });
  const QDateTime now = QDateTime::currentDateTime();
  const qint64 left = BoAwardFormat::secondsUntil(prize->opentime(), now);
  qCDebug(lcRooms).noquote() << prize->opentime()
                             << QStringLiteral("ss:%1").arg(double(left), 0, 'f', 6);
  m_timer->setSecondsLeft(left);
}
