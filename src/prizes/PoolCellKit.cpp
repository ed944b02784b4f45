/*
 * Builds the views of prize cards. Each helper creates one view, styles it and adds it to the
 * given parent, so callers only keep the returned pointer. pictureCard combines them into a card
 * inside a table cell: a picture, a hidden level badge and a name label. It returns those pieces
 * so the cell can fill them in later, and LevelBadge::show reveals the badge together with its
 * text.
 */
#include "prizes/PoolCellKit.h"

#include <QPointer>
#include <QUrl>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace PoolCellKit {

Label* label(View* parent, const QRectF& frame, double fontSize, const QColor& color, bool bold) {
  auto* l = new Label(frame);
  l->setFont(bold ? Fonts::boldSystem(fontSize) : Fonts::system(fontSize));
  l->setTextColor(color);
  l->setNumberOfLines(1);
  parent->addSubview(l);
  return l;
}

void loadImage(ImageView* view, const QString& url) {
  view->setContentMode(ImageView::Center);
  view->setImageWithURL(QUrl(url), Image::named("image_loading_icon"),
                        [v = QPointer(view)](const Image& loaded) {
                          // The QPointer drops the callback if the view is gone by the time the
                          // picture arrives. A failed load keeps the centred icon.
                          if (v && !loaded.isNull()) v->setContentMode(ImageView::ScaleAspectFill);
                        });
}

View* card(View* parent, double radius, double borderWidth) {
  auto* c = new View;
  c->setBackgroundColor(Qt::white);
  c->setCornerRadius(radius);
  c->setClipsToBounds(true);
  c->setBorderWidth(borderWidth);
  c->setBorderColor(Qt::gray);
  parent->addSubview(c);
  return c;
}

void LevelBadge::show(const QString& level) const {
  text->setHidden(false);
  back->setHidden(false);
  text->setText(level);
}

PictureCard pictureCard(TableViewCell* cell, double cellHeight, double radius,
                        const QString& badgeImage) {
  constexpr double kInset = 10, kGap = 5, kImageHeight = 140, kNameTop = 150;
  // The card spans the screen width less 10 points on each side. For example, a 375-point screen
  // gives a 355-point card, and a 200-point cell gives a card 190 tall.
  const double w = Screen::width() - 2 * kInset;
  cell->setBackgroundColor(Qt::transparent);
  PictureCard c;
  c.box = card(cell->contentView(), radius, 0.2);
  c.box->setFrame(QRectF(kInset, kGap, w, cellHeight - 2 * kGap));
  c.image = new ImageView(QRectF(0, 0, w, kImageHeight));
  c.image->setClipsToBounds(true);
  c.box->addSubview(c.image);
  c.level.back = new ImageView(QRectF(0, 12, 44, 22));
  c.level.back->setImage(Image::named(badgeImage));
  c.box->addSubview(c.level.back);
  // The level text reuses the badge image's frame, so it sits centred exactly over the badge.
  c.level.text = label(c.box, c.level.back->frame(), 12, Qt::white, true);
  c.level.text->setTextAlignment(Qt::AlignCenter);
  // Both badge parts start hidden and show() reveals them together, so a prize without a level
  // shows no empty badge.
  c.level.back->setHidden(true);
  c.level.text->setHidden(true);
  // The name starts at 150, just below the 140-point picture, and is inset 10 points on each side
  // of the card.
  c.name = label(c.box, QRectF(10, kNameTop, w - 20, 22), 15, UIColorHexBinary::darkTextGrayColor(),
                 true);
  return c;
}

}  // namespace PoolCellKit
