/*
 * Builds the two row cells of the side menu. The plain row has an icon, a white title, an arrow
 * and a highlight bar that can sweep across it. The user row has an icon and a title, plus on its
 * right either a round count badge or a coin text. Each constructor creates its subviews, and
 * layoutSubviews places them against the content view's height on every layout pass. The sweep
 * starts when setIsShowAnimate(true) schedules beganAnime() after kSweepDelay. In the user row the
 * badge and the coin text exclude each other, because each setter hides the other one.
 */
#include "core/app/LeftMenuCells.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
// The default menu's row.
constexpr double kIconLeft = 20;
constexpr double kIconSize = 24;
// The title starts 12 points after the icon ends: 20 + 24 = 44, plus 12 gives 56.
constexpr double kTitleLeft = 56;
constexpr double kTitleWidth = 140;
constexpr double kTitleFontSize = 16;
// The arrow spans 210 to 218, inside the 250-point menu width that the launcher sets on the
// drawer.
constexpr double kArrowLeft = 210;
constexpr QSizeF kArrow{8, 12};
// The user's menu row.
constexpr double kUserIconLeft = 30;
constexpr double kUserIconSize = 20;
// The same 12-point gap as the plain row: the icon runs from 30 to 50, and 50 + 12 gives 62.
constexpr double kUserTitleLeft = 62;
constexpr double kUserTitleWidth = 100;
constexpr double kUserTitleFontSize = 15;
// The badge (190 to 210) lies inside the coin label's span (140 to 230). This overlap works only
// because the two are never visible together.
constexpr double kTipLeft = 190;
constexpr double kTipSize = 20;
constexpr double kTipFontSize = 11;
constexpr double kCoinLeft = 140;
constexpr double kCoinWidth = 90;
constexpr double kCoinFontSize = 14;
}  // namespace st

const QColor kWhite = Qt::white;

}  // namespace

// Both the cell and its content view are transparent, so the menu's own background shows behind
// every row.
LeftMenuCell::LeftMenuCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::transparent);
  contentView()->setBackgroundColor(Qt::transparent);
  // The bar lies under the icon and title and grows from its left edge.
  m_anime = new View(QRectF(0, 0, 0, 0));
  m_anime->setBackgroundColor(UIColorHexBinary::menuHighlightColor());
  m_anime->setHidden(true);
  contentView()->addSubview(m_anime);
  m_icon = new ImageView(QRectF(st::kIconLeft, 0, st::kIconSize, st::kIconSize));
  m_icon->setContentMode(ImageView::ScaleAspectFit);
  contentView()->addSubview(m_icon);
  m_title = new Label();
  m_title->setFont(Fonts::system(st::kTitleFontSize));
  m_title->setTextColor(kWhite);
  contentView()->addSubview(m_title);
  m_arrow = new ImageView(Image::named("celan_arrow"));
  m_arrow->setContentMode(ImageView::ScaleAspectFit);
  contentView()->addSubview(m_arrow);
}

void LeftMenuCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // The icon is centred vertically. For a 50-point row, y = (50 - 24) / 2 = 13.
  m_icon->setFrame(
      QRectF(st::kIconLeft, (b.height() - st::kIconSize) / 2, st::kIconSize, st::kIconSize));
  m_title->setFrame(QRectF(st::kTitleLeft, 0, st::kTitleWidth, b.height()));
  // The arrow is centred the same way: in a 50-point row, y = (50 - 12) / 2 = 19.
  m_arrow->setFrame(
      QRectF(QPointF(st::kArrowLeft, (b.height() - st::kArrow.height()) / 2), st::kArrow));
  // The bar's width belongs to its sweep; only its height follows the row.
  const QRectF bar = m_anime->frame();
  // The frame is set only when the height differs. A layout pass during a sweep therefore keeps
  // the width being animated.
  if (bar.height() != b.height()) m_anime->setFrame(QRectF(bar.x(), 0, bar.width(), b.height()));
}

// The bar is hidden at once whatever the flag is. A false call made before the delay ends cancels
// a pending sweep, because beganAnime() checks the flag again. The QPointer drops the callback if
// the cell is destroyed first.
void LeftMenuCell::setIsShowAnimate(bool show) {
  m_anime->setHidden(true);
  m_isShowAnimate = show;
  if (!show) return;
  QPointer<LeftMenuCell> self(this);
  MainQueue::main().postAfter(kSweepDelay, [self] {
    if (self) self->beganAnime();
  });
}

// The bar first snaps to zero width at the row's current height. It then animates to the cell's
// full frame width, not the content view's, over kSweepDuration.
void LeftMenuCell::beganAnime() {
  if (!m_isShowAnimate) return;
  m_anime->setHidden(false);
  const QRectF bar = m_anime->frame();
  // Done without animation so that the return to zero is not itself animated. Each sweep then
  // starts from the left edge.
  View::performWithoutAnimation(
      [&] { m_anime->setFrame(QRectF(bar.x(), bar.y(), 0, contentView()->bounds().height())); });
  const double width = frame().width();
  View* anime = m_anime;
  View::animate(kSweepDuration, [anime, width] {
    const QRectF f = anime->frame();
    anime->setFrame(QRectF(f.x(), f.y(), width, f.height()));
  });
}

// Frames come only from layoutSubviews. reset() hides the badge and the coin text, so a new cell
// shows neither until a setter is called.
LeftMenuUserInfoCell::LeftMenuUserInfoCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::transparent);
  contentView()->setBackgroundColor(Qt::transparent);
  m_icon = new ImageView();
  m_icon->setContentMode(ImageView::ScaleAspectFit);
  contentView()->addSubview(m_icon);
  m_title = new Label();
  m_title->setFont(Fonts::system(st::kUserTitleFontSize));
  m_title->setTextColor(kWhite);
  contentView()->addSubview(m_title);
  m_tipBackground = new ImageView(Image::named("celan_tip_bg"));
  contentView()->addSubview(m_tipBackground);
  m_tipNumber = new Label();
  m_tipNumber->setFont(Fonts::system(st::kTipFontSize));
  m_tipNumber->setTextColor(kWhite);
  m_tipNumber->setTextAlignment(Qt::AlignCenter);
  contentView()->addSubview(m_tipNumber);
  m_rirCoinNum = new Label();
  m_rirCoinNum->setFont(Fonts::system(st::kCoinFontSize));
  m_rirCoinNum->setTextColor(UIColorHexBinary::menuCoinTextColor());
  m_rirCoinNum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  contentView()->addSubview(m_rirCoinNum);
  reset();
}

void LeftMenuUserInfoCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double h = contentView()->bounds().height();
  m_icon->setFrame(
      QRectF(st::kUserIconLeft, (h - st::kUserIconSize) / 2, st::kUserIconSize, st::kUserIconSize));
  m_title->setFrame(QRectF(st::kUserTitleLeft, 0, st::kUserTitleWidth, h));
  // The badge is centred vertically: in a 44-point row, y = (44 - 20) / 2 = 12.
  m_tipBackground->setFrame(
      QRectF(st::kTipLeft, (h - st::kTipSize) / 2, st::kTipSize, st::kTipSize));
  // The number label shares the badge's frame, so with centred alignment the count sits in the
  // middle of the badge image.
  m_tipNumber->setFrame(m_tipBackground->frame());
  m_rirCoinNum->setFrame(QRectF(st::kCoinLeft, 0, st::kCoinWidth, h));
}

void LeftMenuUserInfoCell::reset() {
  m_tipBackground->setHidden(true);
  m_tipNumber->setHidden(true);
  m_rirCoinNum->setHidden(true);
}

// A count below 1 only hides the coin text. A badge that is already showing stays as it was,
// because only reset() hides it.
void LeftMenuUserInfoCell::setTipCount(int count) {
  if (!m_rirCoinNum->isHidden()) m_rirCoinNum->setHidden(true);
  if (count < 1) return;
  m_tipBackground->setHidden(false);
  m_tipNumber->setHidden(false);
  m_tipNumber->setText(QString::number(count));
}

// The coin text is shown even when `text` is empty.
void LeftMenuUserInfoCell::setRirCoinCount(const QString& text) {
  if (!m_tipNumber->isHidden()) {
    m_tipBackground->setHidden(true);
    m_tipNumber->setHidden(true);
  }
  m_rirCoinNum->setHidden(false);
  m_rirCoinNum->setText(text);
}
