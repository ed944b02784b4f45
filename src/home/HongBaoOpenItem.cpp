/*
 * Holds an envelope picture and a hidden prize label. setHongBaoType loads the opening frames for
 * a type, and startOpen plays them and then reveals the label. setHongBaoType must come before
 * startOpen: startOpen reads the stored type only for the final still, and plays whatever frames
 * were last loaded.
 */
#include "home/HongBaoOpenItem.h"

#include <QPointer>

#include "core/ui/UIColorHexBinary.h"
#include "platform/MainQueue.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
const QRectF kPrize(30, 150, 180, 80);
constexpr double kPrizeFont = 17;
}  // namespace st
}  // namespace

QString HongBaoOpenItem::framePrefix(int type) {
  if (type == 1) return QStringLiteral("hongbao_open_yb_");
  if (type == 2) return QStringLiteral("hongbao_open_xj_");
  return QString();
}

HongBaoOpenItem::HongBaoOpenItem() : View(QRectF(0, 0, kWidth, kHeight)) {
  m_hongBaoImageView = new ImageView(bounds());
  m_hongBaoImageView->setContentMode(ImageView::ScaleAspectFit);
  m_hongBaoImageView->setAnimationDuration(kOpenSeconds);
  m_hongBaoImageView->setAnimationRepeatCount(1);
  // Until a type is set, the first coin-envelope frame shows, whatever the type will be.
  m_hongBaoImageView->setImage(Image::named("hongbao_open_yb_0"));
  addSubview(m_hongBaoImageView);

  m_prize = new Label(st::kPrize);
  m_prize->setFont(Fonts::boldSystem(st::kPrizeFont));
  m_prize->setTextColor(UIColorHexBinary::colorWithHexBinary("f7c722"));
  m_prize->setTextAlignment(Qt::AlignCenter);
  m_prize->setNumberOfLines(0);
  m_prize->setHidden(true);
  addSubview(m_prize);
}

void HongBaoOpenItem::setHongBaoType(int type) {
  m_type = type;
  QList<Image> frames;
  const QString prefix = framePrefix(type);
  if (!prefix.isEmpty()) {
    for (int i = 0; i < kFrames; ++i) {
      const QString name = prefix + QString::number(i);
      // A missing frame is skipped, so a shorter set plays over the same 1.0 s.
      if (Image::exists(name)) frames << Image::named(name);
    }
  }
  m_hongBaoImageView->setAnimationImages(frames);
}

void HongBaoOpenItem::setPrizeInfo(const QString& text) {
  m_prize->setText(text);
}

void HongBaoOpenItem::startOpen() {
  const QString prefix = framePrefix(m_type);
  // The still picture becomes the open envelope, shown once the frames end.
  if (!prefix.isEmpty())
    m_hongBaoImageView->setImage(Image::named(prefix + QString::number(kFrames - 1)));
  m_hongBaoImageView->startAnimating();
  QPointer<HongBaoOpenItem> self(this);
  // The reveal is timed to the animation's length, not its end. The QPointer drops the reveal if
  // the item is gone by then.
  MainQueue::main().postAfter(kOpenSeconds, [self] {
    if (self) self->m_prize->setHidden(false);
  });
}
