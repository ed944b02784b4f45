#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class ImageView;
class Label;
class TableViewCell;
class View;

// Small pieces the prize list cells share: labels in the system font, the
// remote picture with the loading icon centred until it arrives, and the
// level badge of the user's prizes.
namespace PoolCellKit {

Label* label(View* parent, const QRectF& frame, double fontSize, const QColor& color,
             bool bold = false);
// Shows "image_loading_icon" centred and loads `url`; the arrived picture
// fills the view.
void loadImage(ImageView* view, const QString& url);
// A rounded white card with a thin grey border.
View* card(View* parent, double radius, double borderWidth);

// The level badge of a user's prize: `image` behind the level in white, at
// the top left of the picture. Hidden until a level is shown.
struct LevelBadge {
  ImageView* back = nullptr;
  Label* text = nullptr;
  void show(const QString& level) const;
};

// The card of a user's prize filling `cell` (`cellHeight` tall, 10 points in
// from the sides, 5 from top and bottom): the picture across its top, the
// level badge over the picture and the prize's name under it. The cell's own
// background turns transparent.
struct PictureCard {
  View* box = nullptr;
  ImageView* image = nullptr;
  LevelBadge level;
  Label* name = nullptr;
};
PictureCard pictureCard(TableViewCell* cell, double cellHeight, double radius,
                        const QString& badgeImage);

}  // namespace PoolCellKit
