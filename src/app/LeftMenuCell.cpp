/*
 * Builds the default menu's row and drives its highlight bar. The bar starts zero-sized and
 * hidden. setIsShowAnimate hides it and, when turned on, schedules beganAnime, which snaps the bar
 * to zero width and animates it out to the full row width. layoutSubviews places icon, title and
 * arrow at fixed x offsets, centred vertically, and leaves the bar's width to the animation.
 */
#include "app/LeftMenuCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
// The default menu's row.
constexpr double kIconLeft = 20;
constexpr double kIconSize = 24;
constexpr double kTitleLeft = 56;
constexpr double kTitleWidth = 140;
constexpr double kTitleFontSize = 16;
constexpr double kArrowLeft = 210;
constexpr QSizeF kArrow{8, 12};
}  // namespace st
}  // namespace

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
  m_title->setTextColor(Qt::white);
  contentView()->addSubview(m_title);
  m_arrow = new ImageView(Image::named("celan_arrow"));
  m_arrow->setContentMode(ImageView::ScaleAspectFit);
  contentView()->addSubview(m_arrow);
}

void LeftMenuCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_icon->setFrame(
      QRectF(st::kIconLeft, (b.height() - st::kIconSize) / 2, st::kIconSize, st::kIconSize));
  m_title->setFrame(QRectF(st::kTitleLeft, 0, st::kTitleWidth, b.height()));
  m_arrow->setFrame(
      QRectF(QPointF(st::kArrowLeft, (b.height() - st::kArrow.height()) / 2), st::kArrow));
  // The bar's width belongs to its sweep; only its height follows the row.
  const QRectF bar = m_anime->frame();
  if (bar.height() != b.height()) m_anime->setFrame(QRectF(bar.x(), 0, bar.width(), b.height()));
}

void LeftMenuCell::setIsShowAnimate(bool show) {
  // Hiding first means a reused cell, or one switched off, loses the previous row's bar at once.
  m_anime->setHidden(true);
  m_isShowAnimate = show;
  if (!show) return;
  // The cell may be gone by the time the delayed call runs, and the guarded pointer turns that
  // case into a no-op.
  QPointer<LeftMenuCell> self(this);
  MainQueue::main().postAfter(kSweepDelay, [self] {
    if (self) self->beganAnime();
  });
}

void LeftMenuCell::beganAnime() {
  // Checked again because the flag can be switched off during the 0.1 s delay, for example when
  // the table reuses the cell for another row.
  if (!m_isShowAnimate) return;
  m_anime->setHidden(false);
  const QRectF bar = m_anime->frame();
  // The width is reset without animation, so each sweep starts from 0 and grows to the row's full
  // width over 0.25 s.
  View::performWithoutAnimation(
      [&] { m_anime->setFrame(QRectF(bar.x(), bar.y(), 0, contentView()->bounds().height())); });
  const double width = frame().width();
  View* anime = m_anime;
  View::animate(kSweepDuration, [anime, width] {
    const QRectF f = anime->frame();
    anime->setFrame(QRectF(f.x(), f.y(), width, f.height()));
  });
}
