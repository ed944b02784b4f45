/*
 * Shows one expired prize in a card built by PoolCellKit: a red countdown line, the end date and a
 * delete button that reports the cell to its delegate. updatePrizeData stores the item, loads its
 * image and fills the labels. The countdown comes from intervalFromLastDate, run from the item's
 * exchange time to its valid time.
 */
#include "prizes/PrizeOutTimeCell.h"

#include <QDateTime>
#include <QTimeZone>
#include <optional>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "prizes/PoolCellKit.h"

namespace {
namespace st {
constexpr double kSystemTop = 176;
constexpr double kLastTop = 196;
constexpr double kDeleteWidth = 64;
constexpr double kDeleteHeight = 30;
}  // namespace st

// Drops everything from the first '.' on, parses the rest with a fixed pattern and treats it as
// UTC. Text that does not parse gives nullopt.
std::optional<QDateTime> parseDate(const QString& text) {
  const QString head = text.section(QLatin1Char('.'), 0, 0);
  QDateTime t = QDateTime::fromString(head, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!t.isValid()) return std::nullopt;
  t.setTimeZone(QTimeZone::utc());
  return t;
}
}  // namespace

const QString PrizeOutTimeCell::kIdentifier = QStringLiteral("PrizeOutTimeCell");

PrizeOutTimeCell::PrizeOutTimeCell() : TableViewCell(kIdentifier) {
  using namespace PoolCellKit;
  const PictureCard picture = pictureCard(this, kHeight, 5, QStringLiteral("wdjc_0001_2"));
  View* box = picture.box;
  const double w = box->frame().width();
  m_image = picture.image;
  m_level = picture.level;
  m_name = picture.name;
  const QColor grey = UIColorHexBinary::secondaryTextGrayColor();
  // Both text lines end 30 short of the delete button's width, so they stay clear of it on the
  // right.
  m_system = label(box, QRectF(10, st::kSystemTop, w - st::kDeleteWidth - 30, 18), 12, Qt::red);
  m_last = label(box, QRectF(10, st::kLastTop, w - st::kDeleteWidth - 30, 18), 12, grey);
  // The button sits 10 in from the card's right edge and 4 below the top of the countdown line.
  m_delete = new Button(
      QRectF(w - st::kDeleteWidth - 10, st::kSystemTop + 4, st::kDeleteWidth, st::kDeleteHeight));
  m_delete->setTitle(QStringLiteral("删除"));
  m_delete->setFont(Fonts::system(14));
  m_delete->setTitleColor(Qt::white);
  m_delete->setBackgroundColor(grey);
  m_delete->setCornerRadius(5);
  m_delete->setClipsToBounds(true);
  m_delete->addAction([this](Button*) {
    // delegate may be null, in which case the tap does nothing.
    if (delegate) delegate->deletenow(this);
  });
  box->addSubview(m_delete);
}

QString PrizeOutTimeCell::intervalFromLastDate(const QString& last, const QString& the) {
  const auto from = parseDate(last), to = parseDate(the);
  if (!from || !to) return QString();
  // Example: 90061 seconds gives 1 day, 25 % 24 = 1 hour and 1501 % 60 = 1 minute. If `the` comes
  // before `last`, every part is negative, because division and % truncate toward zero.
  const double d = double(from->secsTo(*to));
  const qint64 days = qint64(d) / 86400;
  const qint64 hours = qint64(d / 3600) % 24;
  const qint64 minutes = qint64(d / 60) % 60;
  return QStringLiteral("%1天%2小时%3分钟").arg(days).arg(hours).arg(minutes);
}

void PrizeOutTimeCell::updatePrizeData(const UserPrizeOtherItem& item) {
  m_datas = item;
  PoolCellKit::loadImage(m_image, item.imgpath());
  m_system->setText(QStringLiteral("系统自动删除倒计时%1")
                        .arg(intervalFromLastDate(item.exchangetime(), item.validtime())));
  m_last->setText(QStringLiteral("截止日期：%1").arg(item.validtime()));
  m_name->setText(item.name());
  m_level.show(item.prizelevel());
}
