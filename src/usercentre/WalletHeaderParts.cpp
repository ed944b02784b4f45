/*
 * Places the wallet header's parts at fixed spots in the top bar and in the centred body. Each
 * part is added to the given header and returned for the caller to fill or move. The small count
 * starts fully transparent, and smallCountAlpha decides when it shows. roundButton is the only
 * part built without a frame or a parent, so the caller must place it and add it.
 */
#include "usercentre/WalletHeaderParts.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kBarTop = 20;
constexpr double kBarHeight = 40;
constexpr double kBack = 40;
constexpr double kTitleWidth = 120;
constexpr double kSmallWidth = 160;
constexpr double kSmallRight = 15;
constexpr double kCountHeight = 44;
constexpr double kButtonHeight = 32;
}  // namespace st
}  // namespace

namespace WalletHeaderParts {

Button* addBackButton(View* header) {
  // The back button is 4 from the left and 20 from the top, 40 square.
  auto* back = new Button(QRectF(4, st::kBarTop, st::kBack, st::kBack));
  back->setImage(Image::named("back_btn_w"));
  header->addSubview(back);
  return back;
}

Label* addBarTitle(View* header, const QString& text) {
  // The title starts 8 after the 40-wide back button, at x 48.
  auto* title = new Label(QRectF(st::kBack + 8, st::kBarTop, st::kTitleWidth, st::kBarHeight));
  title->setFont(Fonts::system(17));
  title->setTextColor(Qt::white);
  title->setText(text);
  header->addSubview(title);
  return title;
}

Label* addSmallCount(View* header, double width) {
  // The small count is right-aligned, 15 short of the right edge. On a 375-wide header it spans x
  // 200 to 360.
  auto* small = new Label(QRectF(width - st::kSmallWidth - st::kSmallRight, st::kBarTop,
                                 st::kSmallWidth, st::kBarHeight));
  small->setFont(Fonts::system(17));
  small->setTextColor(Qt::white);
  small->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  small->setAlpha(0);
  header->addSubview(small);
  return small;
}

ImageView* addIcon(View* header, double width, double y, double size, const QString& imageName) {
  // The icon is centred horizontally. A 60-point icon on a 375-wide header sits at x 157.5.
  auto* icon = new ImageView(QRectF((width - size) / 2, y, size, size));
  icon->setImage(Image::named(imageName));
  icon->setContentMode(ImageView::ScaleAspectFit);
  header->addSubview(icon);
  return icon;
}

Label* addBigCount(View* header, double width, double y) {
  auto* count = new Label(QRectF(0, y, width, st::kCountHeight));
  count->setFont(Fonts::system(36));
  count->setTextColor(Qt::white);
  count->setTextAlignment(Qt::AlignCenter);
  header->addSubview(count);
  return count;
}

Button* roundButton(const QString& title) {
  auto* b = new Button;
  b->setTitle(title);
  b->setTitleColor(Qt::white);
  b->setFont(Fonts::system(15));
  b->setBorderWidth(1);
  b->setBorderColor(Qt::white);
  // A corner radius of half of 32 gives round ends only when the caller makes the button 32 tall.
  b->setCornerRadius(st::kButtonHeight / 2);
  return b;
}

double smallCountAlpha(double percentage) {
  // Below 1 the count stays invisible, so it snaps on rather than fading in. For example, 0.99
  // gives 0 and 1 gives 1.
  return percentage >= 1 ? percentage : 0;
}

}  // namespace WalletHeaderParts
