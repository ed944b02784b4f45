/*
 * Lays out the ticket-pay screen's rows on the base payment screen and fills the ticket row from
 * the prize info. buildRows places a price name card, then a rounded card holding the prize
 * picture with a two-line label beside it, then the time, sum and balance cards. fillTicket shows
 * the prize name and loads its picture. fillTicket uses the label and image view that buildRows
 * creates, so it must run after buildRows.
 */
#include "prizes/PrizeUsedTicketPayTableViewController.h"

#include <QPointer>
#include <QUrl>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kInset = 15;
constexpr double kTicketHeight = 84;
constexpr double kPicture = 64;
constexpr double kPictureRadius = 2;
constexpr double kCornerRadius = 4;
}  // namespace st
}  // namespace

const QString PrizeUsedTicketPayTableViewController::kIdentifier =
    QStringLiteral("PrizeUsedTicketPayTableViewController");

void PrizeUsedTicketPayTableViewController::buildRows() {
  addNameCard(QStringLiteral("价格:"), false);
  m_background5 = addCard(st::kTicketHeight);
  m_background5->setCornerRadius(st::kCornerRadius);
  // Centres the 64-point picture vertically in the 84-point card: top = (84 - 64) / 2 = 10. The
  // label uses the same top and height.
  const double top = (st::kTicketHeight - st::kPicture) / 2;
  m_ticketImageView = new ImageView(QRectF(st::kInset, top, st::kPicture, st::kPicture));
  m_ticketImageView->setCornerRadius(st::kPictureRadius);
  m_ticketImageView->setClipsToBounds(true);
  m_ticketImageView->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_background5->addSubview(m_ticketImageView);
  // The label starts 12 points right of the picture, at x = 15 + 64 + 12 = 91, and its width
  // leaves a 15-point inset on the right.
  const double x = st::kInset + st::kPicture + 12;
  m_ticketLabel = addLabel(
      m_background5, QRectF(x, top, cardWidth() - x - st::kInset, st::kPicture), QString(), 15);
  m_ticketLabel->setNumberOfLines(2);
  addTimeCards();
  addSumCard(QStringLiteral("应付"));
  addBalanceCards();
}

void PrizeUsedTicketPayTableViewController::fillTicket() {
  m_ticketLabel->setText(m_prizeInfo.name());
  // Centre mode keeps the loading placeholder at its own size. The completion switches to
  // aspect-fit only when the loaded image is non-null and the image view, held through a QPointer,
  // still exists.
  m_ticketImageView->setContentMode(ImageView::Center);
  m_ticketImageView->setImageWithURL(QUrl(m_prizeInfo.imgpath()),
                                     Image::named(QStringLiteral("image_loading_icon")),
                                     [image = QPointer(m_ticketImageView)](const Image& loaded) {
                                       if (image && !loaded.isNull())
                                         image->setContentMode(ImageView::ScaleAspectFit);
                                     });
}
