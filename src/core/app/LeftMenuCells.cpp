#include "core/app/LeftMenuCells.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

const QColor kWhite(255, 255, 255);

}  // namespace

LeftMenuCell::LeftMenuCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::transparent);
  contentView()->setBackgroundColor(Qt::transparent);
  // The bar lies under the icon and title and grows from its left edge.
  m_anime = new View(QRectF(0, 0, 0, 0));
  m_anime->setBackgroundColor(QColor(255, 255, 255, 56));
  m_anime->setHidden(true);
  contentView()->addSubview(m_anime);
  m_icon = new ImageView(QRectF(20, 0, 24, 24));
  m_icon->setContentMode(ImageView::ScaleAspectFit);
  contentView()->addSubview(m_icon);
  m_title = new Label();
  m_title->setFont(Fonts::system(16));
  m_title->setTextColor(kWhite);
  contentView()->addSubview(m_title);
  m_arrow = new ImageView(Image::named("celan_arrow"));
  m_arrow->setContentMode(ImageView::ScaleAspectFit);
  contentView()->addSubview(m_arrow);
}

void LeftMenuCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_icon->setFrame(QRectF(20, (b.height() - 24) / 2, 24, 24));
  m_title->setFrame(QRectF(56, 0, 140, b.height()));
  m_arrow->setFrame(QRectF(210, (b.height() - 12) / 2, 8, 12));
  // The bar's width belongs to its sweep; only its height follows the row.
  const QRectF bar = m_anime->frame();
  if (bar.height() != b.height()) m_anime->setFrame(QRectF(bar.x(), 0, bar.width(), b.height()));
}

void LeftMenuCell::setIsShowAnimate(bool show) {
  m_anime->setHidden(true);
  m_isShowAnimate = show;
  if (!show) return;
  QPointer<LeftMenuCell> self(this);
  MainQueue::main().postAfter(kSweepDelay, [self] {
    if (self) self->beganAnime();
  });
}

void LeftMenuCell::beganAnime() {
  if (!m_isShowAnimate) return;
  m_anime->setHidden(false);
  const QRectF bar = m_anime->frame();
  View::performWithoutAnimation(
      [&] { m_anime->setFrame(QRectF(bar.x(), bar.y(), 0, contentView()->bounds().height())); });
  const double width = frame().width();
  View* anime = m_anime;
  View::animate(kSweepDuration, [anime, width] {
    const QRectF f = anime->frame();
    anime->setFrame(QRectF(f.x(), f.y(), width, f.height()));
  });
}

LeftMenuUserInfoCell::LeftMenuUserInfoCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::transparent);
  contentView()->setBackgroundColor(Qt::transparent);
  m_icon = new ImageView();
  m_icon->setContentMode(ImageView::ScaleAspectFit);
  contentView()->addSubview(m_icon);
  m_title = new Label();
  m_title->setFont(Fonts::system(15));
  m_title->setTextColor(kWhite);
  contentView()->addSubview(m_title);
  m_tipBackground = new ImageView(Image::named("celan_tip_bg"));
  contentView()->addSubview(m_tipBackground);
  m_tipNumber = new Label();
  m_tipNumber->setFont(Fonts::system(11));
  m_tipNumber->setTextColor(kWhite);
  m_tipNumber->setTextAlignment(Qt::AlignCenter);
  contentView()->addSubview(m_tipNumber);
  m_rirCoinNum = new Label();
  m_rirCoinNum->setFont(Fonts::system(14));
  m_rirCoinNum->setTextColor(QColor(255, 230, 120));
  m_rirCoinNum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  contentView()->addSubview(m_rirCoinNum);
  reset();
}

void LeftMenuUserInfoCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double h = contentView()->bounds().height();
  m_icon->setFrame(QRectF(30, (h - 20) / 2, 20, 20));
  m_title->setFrame(QRectF(62, 0, 100, h));
  m_tipBackground->setFrame(QRectF(190, (h - 20) / 2, 20, 20));
  m_tipNumber->setFrame(m_tipBackground->frame());
  m_rirCoinNum->setFrame(QRectF(140, 0, 90, h));
}

void LeftMenuUserInfoCell::reset() {
  m_tipBackground->setHidden(true);
  m_tipNumber->setHidden(true);
  m_rirCoinNum->setHidden(true);
}

void LeftMenuUserInfoCell::setTipCount(int count) {
  if (!m_rirCoinNum->isHidden()) m_rirCoinNum->setHidden(true);
  if (count < 1) return;
  m_tipBackground->setHidden(false);
  m_tipNumber->setHidden(false);
  m_tipNumber->setText(QString::number(count));
}

void LeftMenuUserInfoCell::setRirCoinCount(const QString& text) {
  if (!m_tipNumber->isHidden()) {
    m_tipBackground->setHidden(true);
    m_tipNumber->setHidden(true);
  }
  m_rirCoinNum->setHidden(false);
  m_rirCoinNum->setText(text);
}
