/*
 * Builds one game card cell. The constructor creates the card and its subviews once,
 * layoutSubviews places them from the content view's size, and fill puts a game's data into them.
 * The card sits inset on a transparent cell, with a full-width banner above a row holding the
 * icon, three text lines and the download button. fill also records in m_appmarkAnswer whether
 * UrlOpener accepts the game's app link, without opening it.
 */
#include "community/GameCenterTableViewCell.h"

#include "api/GameCenterModel.h"
#include "community/CommunityLog.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kCardInset = 10;
constexpr double kCardRadius = 5;
constexpr double kBannerHeight = 160;
constexpr double kIconSize = 60;
constexpr double kIconLeft = 10;
constexpr double kTextLeft = 80;
constexpr double kNameFont = 16;
constexpr double kSmallFont = 12;
constexpr double kLine = 20;
constexpr QSizeF kLoad{64, 28};
}  // namespace st
}  // namespace

GameCenterTableViewCell::GameCenterTableViewCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::transparent);
  contentView()->setBackgroundColor(Qt::transparent);
  m_card = new View;
  m_card->setBackgroundColor(Qt::white);
  m_card->setCornerRadius(st::kCardRadius);
  // Masking clips the banner to the card's rounded corners.
  m_card->setMasksToBounds(true);
  contentView()->addSubview(m_card);
  m_banner = new ImageView;
  m_banner->setContentMode(ImageView::ScaleToFill);
  m_card->addSubview(m_banner);
  m_icon = new ImageView;
  m_icon->setCornerRadius(10);
  m_icon->setMasksToBounds(true);
  m_card->addSubview(m_icon);
  m_name = new Label;
  m_name->setFont(Fonts::system(st::kNameFont));
  m_name->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_card->addSubview(m_name);
  m_size = new Label;
  m_size->setFont(Fonts::system(st::kSmallFont));
  m_size->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_card->addSubview(m_size);
  m_note = new Label;
  m_note->setFont(Fonts::system(st::kSmallFont));
  m_note->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_card->addSubview(m_note);
  m_load = new Button(QRectF(QPointF(), st::kLoad));
  m_load->setTitle(QStringLiteral("下载"));
  m_load->setTitleColor(Qt::white);
  m_load->setFont(Fonts::system(st::kSmallFont + 1));
  m_load->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  // A radius of half the height makes the button a pill.
  m_load->setCornerRadius(st::kLoad.height() / 2);
  m_card->addSubview(m_load);
}

void GameCenterTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // The card is inset on the top and sides only, so each card's top inset forms the gap to the
  // card above. A 375 by 250 cell gives a 355 by 240 card.
  m_card->setFrame(QRectF(st::kCardInset, st::kCardInset, b.width() - 2 * st::kCardInset,
                          b.height() - st::kCardInset));
  const double w = m_card->bounds().width();
  m_banner->setFrame(QRectF(0, 0, w, st::kBannerHeight));
  const double infoTop = st::kBannerHeight + 12;
  m_icon->setFrame(QRectF(st::kIconLeft, infoTop, st::kIconSize, st::kIconSize));
  // The text runs between the icon and the button: a 355-wide card leaves 355 - 80 - 64 - 20 = 191
  // points.
  const double textWidth = w - st::kTextLeft - st::kLoad.width() - 20;
  m_name->setFrame(QRectF(st::kTextLeft, infoTop, textWidth, st::kLine + 2));
  m_size->setFrame(QRectF(st::kTextLeft, infoTop + st::kLine + 2, textWidth, st::kLine));
  m_note->setFrame(QRectF(st::kTextLeft, infoTop + 2 * st::kLine + 2, textWidth, st::kLine));
  // The button is centred vertically on the icon. For a 355-wide card, y = 172 + (60 - 28) / 2 =
  // 188 and x = 355 - 64 - 10 = 281.
  m_load->setFrame(QRectF(
      QPointF(w - st::kLoad.width() - 10, infoTop + (st::kIconSize - st::kLoad.height()) / 2),
      st::kLoad));
}

void GameCenterTableViewCell::fill(const GameCenterModelItem& game) {
  m_icon->setImageWithURL(QUrl(game.logo()));
  m_banner->setImageWithURL(QUrl(game.bannerpic()));
  m_name->setText(game.title());
  m_size->setText(game.filesize());
  m_note->setText(game.note());
  // Only asked, never opened: the scheme check opens nothing and logs no refusal.
  m_appmarkAnswer.reset();
  if (!game.appmark().isEmpty()) {
    // The answer is true when acceptedUrl returns a non-empty URL.
    m_appmarkAnswer = !UrlOpener::acceptedUrl(QUrl(game.appmark())).isEmpty();
    qCDebug(lcCommunity).noquote()
        << "game" << game.title() << "app link can be opened:" << *m_appmarkAnswer;
  }
}
