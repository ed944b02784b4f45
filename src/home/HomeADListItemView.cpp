/*
 * Builds one ad card and refreshes it for each ad it shows. A full-size picture view is the base.
 * The translucent coin strip, the rules button, the count pill and the badge sit on top of it as
 * its subviews, while the collect button and its state label are added to the card itself. Every
 * update goes through showPicture, which starts the image load with the loading image and restarts
 * the coin count. The home update also makes the badge once and sets its text. setUpBlock adds a
 * single swipe-up recognizer whose block later calls replace.
 */
#include "home/HomeADListItemView.h"

#include <QUrl>

#include "core/ui/CountingViews.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/FLRultShowView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kCornerRadius = 4;
constexpr double kStripTop = 16;
constexpr double kStripWidth = 120;
constexpr double kStripHeight = 40;
constexpr double kStripCorner = 20;
constexpr double kStripAlpha = 0.7;
constexpr double kCoinIconSize = 24;
constexpr double kCoinFontSize = 12;
constexpr double kRultSize = 34;
constexpr double kRultGap = 8;
constexpr double kBadgeWidth = 27;
constexpr double kBadgeHeight = 18;
constexpr double kBadgeBelowRult = 6;
constexpr double kBadgeRightOfStrip = 16;
constexpr double kCollectSize = 40;
constexpr double kCollectInset = 10;
constexpr double kCollectLabWidth = 60;
constexpr double kLabWidth = 44;
constexpr double kLabHeight = 20;
constexpr double kLabRadius = 10;
constexpr double kSmallFont = 12;
}  // namespace st
}  // namespace

HomeADListItemView::HomeADListItemView(const QRectF& frame) : View(frame) {
  const double w = frame.width();
  const double h = frame.height();
  setCornerRadius(st::kCornerRadius);
  setClipsToBounds(true);
  setBackgroundColor(Qt::white);

  // Full card size at construction; later frame changes are left to the autoresizing mask.
  m_adImageView = new ImageView(QRectF(0, 0, w, h));
  m_adImageView->setContentMode(ImageView::Center);
  m_adImageView->setUserInteractionEnabled(true);
  m_adImageView->setAutoresizingMask(0x3f);
  addSubview(m_adImageView);

  // The white strip over the picture's top right, its left corners rounded.
  m_bgImg = new View(QRectF(w - st::kStripWidth, st::kStripTop, st::kStripWidth + st::kStripCorner,
                            st::kStripHeight));
  QColor strip = Qt::white;
  strip.setAlphaF(st::kStripAlpha);
  m_bgImg->setBackgroundColor(strip);
  // Wider than the card by its corner radius: the card clips the right corners.
  m_bgImg->setCornerRadius(st::kStripCorner);
  m_bgImg->setUserInteractionEnabled(true);
  m_adImageView->addSubview(m_bgImg);

  auto* coin = new ImageView(Image::named("home_coin"));
  // The icon is centred in the strip's height: (40 - 24) / 2 = 8 from its top.
  coin->setFrame(
      QRectF(12, (st::kStripHeight - st::kCoinIconSize) / 2, st::kCoinIconSize, st::kCoinIconSize));
  coin->setContentMode(ImageView::ScaleAspectFit);
  m_bgImg->addSubview(coin);
  // The count starts at x 40, just right of the icon (12 + 24 = 36), and is 120 - 52 = 68 wide, so
  // it ends at 108, inside the strip's visible 120.
  m_coinCountView = new View(QRectF(40, 0, st::kStripWidth - 52, st::kStripHeight));
  m_bgImg->addSubview(m_coinCountView);
  m_coinCountLayer = new CACustomTextLayer(m_coinCountView->bounds());
  m_coinCountLayer->setFont(Fonts::system(st::kCoinFontSize));
  m_coinCountLayer->setTextAlignment(Qt::AlignCenter);
  m_coinCountLayer->setTextColor(UIColorHexBinary::defineRedColor());
  m_coinCountLayer->setText(QStringLiteral("0"));
  m_coinCountView->addSubview(m_coinCountLayer);

  // x = w - 34 - 8 keeps an 8 gap from the right edge; y = 16 + 40 + 8 = 64 puts it 8 under the
  // strip.
  m_rultBtn = new Button(QRectF(w - st::kRultSize - st::kRultGap,
                                st::kStripTop + st::kStripHeight + st::kRultGap, st::kRultSize,
                                st::kRultSize));
  m_rultBtn->setImage(Image::named("home_rule"));
  m_rultBtn->addAction([this](Button*) { showShakeRult(); });
  m_adImageView->addSubview(m_rultBtn);

  // Collect button, its state text and the collect count along the bottom.
  m_collectBut = new Button(QRectF(st::kCollectInset, h - st::kCollectSize - st::kCollectInset,
                                   st::kCollectSize, st::kCollectSize));
  // With no delegate set, a tap does nothing.
  m_collectBut->addAction([this](Button* b) {
    if (delegate) delegate->CollectBtnClick(b);
  });
  addSubview(m_collectBut);
  m_collectLab = new Label(QRectF(st::kCollectInset + st::kCollectSize,
                                  h - st::kCollectSize - st::kCollectInset, st::kCollectLabWidth,
                                  st::kCollectSize));
  m_collectLab->setFont(Fonts::system(st::kSmallFont + 2));
  m_collectLab->setTextColor(Qt::white);
  addSubview(m_collectLab);
  // x = 10 + 40 + 60 = 110, right of the state label; y = h - 10 - (40 + 20) / 2 = h - 40, so its
  // centre (h - 30) lines up with the collect button's centre (h - 50 + 20).
  m_lab = new Label(QRectF(st::kCollectInset + st::kCollectSize + st::kCollectLabWidth,
                           h - st::kCollectInset - (st::kCollectSize + st::kLabHeight) / 2,
                           st::kLabWidth, st::kLabHeight));
  m_lab->setCornerRadius(st::kLabRadius);
  m_lab->setClipsToBounds(true);
  m_lab->setTextAlignment(Qt::AlignCenter);
  m_lab->setFont(Fonts::system(st::kSmallFont));
  m_lab->setTextColor(Qt::white);
  m_lab->setBackgroundColor(QColor(0, 0, 0, 90));
  // Stays hidden until setCollectCount gets a non-empty count.
  m_lab->setHidden(true);
  m_adImageView->addSubview(m_lab);
}

void HomeADListItemView::showPicture(const HomeADListItem* item) {
  // Set again on each call because the card is reused, so the loading image shows unscaled before
  // the new picture arrives.
  m_adImageView->setContentMode(ImageView::Center);
  const Image loading = Image::named("image_loading");
  // A null item or an empty path gives an empty URL, which leaves the loading image; the coins
  // count to the item's points, or to 0 without an item.
  if (!item || item->imgpath().isEmpty()) {
    m_adImageView->setImageWithURL(QUrl(), loading);
    setCoinCount(item ? item->points() : QStringLiteral("0"));
    return;
  }
  // Decoded at the card's size: the picture fills the card.
  m_adImageView->setImageWithURL(QUrl(item->imgpath()), loading, ImageView::ScaleAspectFill);
  setCoinCount(item->points());
}

void HomeADListItemView::updateHomeADData(const HomeADListItem* item) {
  showPicture(item);
  // A null item leaves an existing badge with its last text.
  if (!item) return;
  // One badge per card, made once and updated on each reuse.
  if (!m_badge) {
    // The frame comes from the strip and rules button at the first home update: x = (w - 120) + 16
    // - 27 = w - 131, y = 98 + 6 = 104 under the rules button's bottom.
    m_badge = new Label(QRectF(m_bgImg->frame().x() + st::kBadgeRightOfStrip - st::kBadgeWidth,
                               m_rultBtn->frame().bottom() + st::kBadgeBelowRult, st::kBadgeWidth,
                               st::kBadgeHeight));
    m_badge->setTextAlignment(Qt::AlignCenter);
    m_badge->setFont(Fonts::system(st::kSmallFont - 2));
    m_badge->setTextColor(Qt::white);
    m_badge->setBackgroundColor(UIColorHexBinary::defineRedColor());
    m_badge->setCornerRadius(st::kBadgeHeight / 2);
    m_adImageView->addSubview(m_badge);
  }
  m_badge->setText(item->countAllCollect());
}

void HomeADListItemView::updateCodeADData(const HomeADListItem* item) {
  showPicture(item);
}

void HomeADListItemView::setCoinCount(const QString& points) {
  // toInt gives 0 for text that is not a number, so such points count from 0 to 0 over the two
  // seconds.
  m_coinCountLayer->jumpNumberWithDuration(kCoinCountSeconds, 0, float(points.toInt()));
}

void HomeADListItemView::setCollectCount(const QString& count) {
  m_lab->setText(count);
  // An empty count hides the pill, so a reused card does not keep the last ad's count.
  m_lab->setHidden(count.isEmpty());
}

void HomeADListItemView::setUpBlock(std::function<void()> block) {
  m_upBlock = std::move(block);
  // The recognizer is added at most once; an empty block keeps the gesture, but its handler then
  // does nothing.
  if (m_upBlock && !m_swipeAdded) {
    m_swipeAdded = true;
    addGestureRecognizer(new SwipeGestureRecognizer(
        [this](GestureRecognizer*) {
          if (m_upBlock) m_upBlock();
        },
        SwipeGestureRecognizer::Up));
  }
}

void HomeADListItemView::showShakeRult() {
  (new FLRultShowView)->show(1);
}
