/*
 * Builds and sizes the description and validity row. A card holds the note, grey start and end
 * times, and a coloured badge with the time-left text. The row height is the note's measured text
 * for a 30-point box plus a fixed 120. layoutSubviews gives the note back that same measure, so
 * both must keep the same constants. Dates are parsed in a single format. The clock the badge
 * reads is shared by all cells and can be replaced through setClock.
 */
#include "prizes/PrizeFetchTimeTableViewCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kBase = 120;
constexpr double kTextBox = 30;
constexpr double kTextSide = 26;
constexpr int kFont = 14;
constexpr double kLeftWidth = 80;
constexpr double kLeftHeight = 50;
constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
}  // namespace st

// A function-local static, so every cell reads the same clock. When it is left empty, now() falls
// back to the system time.
std::function<QDateTime()>& cellClock() {
  static std::function<QDateTime()> c;
  return c;
}

QDateTime now() {
  return cellClock() ? cellClock()() : QDateTime::currentDateTime();
}
}  // namespace

PrizeFetchTimeTableViewCell::PrizeFetchTimeTableViewCell()
    : PrizeBaseTableViewCell(QStringLiteral("PrizeFetchTimeTableViewCell")) {
  m_card = addCard(4);
  m_synopsis = addLabel(m_card, QRectF(), st::kFont);
  m_begin = addLabel(m_card, QRectF(), 12, 1);
  m_end = addLabel(m_card, QRectF(), 12, 1);
  m_begin->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_end->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_timeLeftBackground = new View;
  m_timeLeftBackground->setCornerRadius(8);
  m_timeLeftBackground->setClipsToBounds(true);
  m_timeLeftBackground->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_card->addSubview(m_timeLeftBackground);
  m_left = addLabel(m_timeLeftBackground, QRectF(), 12, 2);
  m_left->setTextAlignment(Qt::AlignCenter);
  m_left->setTextColor(Qt::white);
}

void PrizeFetchTimeTableViewCell::setClock(std::function<QDateTime()> c) {
  cellClock() = std::move(c);
}

QString PrizeFetchTimeTableViewCell::synopsis(const PrizeDetailItem& item) {
  return item.note();
}

double PrizeFetchTimeTableViewCell::cellHightByData(const PrizeDetailItem& item) {
  return hightChangedByText(synopsis(item), QSizeF(Screen::width() - st::kTextSide, st::kTextBox),
                            st::kFont) +
         st::kBase;
}

QDateTime PrizeFetchTimeTableViewCell::parseDate(const QString& text) {
  QString t = text.trimmed();
  // Everything from the first '.' onward is cut off. This stops a fractional-seconds tail from
  // breaking the fixed-format parse.
  if (const qsizetype dot = t.indexOf('.'); dot >= 0) t.truncate(dot);
  return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString PrizeFetchTimeTableViewCell::intervalFromLastDate(const QString& lastDate,
                                                          const QString& theDate) {
  const QDateTime from = parseDate(lastDate);
  const QDateTime to = parseDate(theDate);
  if (!from.isValid() || !to.isValid()) return QString();
  // secsTo is divided by 86400 with integer division, which truncates. For example, 36 hours gives
  // "1". A `to` earlier than `from` gives a negative count.
  return QString::number(from.secsTo(to) / st::kSecondsPerDay);
}

QString PrizeFetchTimeTableViewCell::timeLeftText(const PrizeDetailItem& item,
                                                  const QDateTime& at) {
  const QDateTime end = parseDate(item.endtime());
  // The expired text is shown only when endtime parses and lies before `at`. An endtime that does
  // not parse falls through to the remaining-days text, which shows the server's pasttime as it
  // came.
  if (end.isValid() && end < at) {
    // `at` is formatted back into the parse format, so both ends go through parseDate and any
    // sub-second part is dropped.
    const QString days =
        intervalFromLastDate(item.endtime(), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return QStringLiteral("已过期:\n%1天").arg(days);
  }
  return QStringLiteral("还剩:\n%1天过期").arg(item.pasttime());
}

void PrizeFetchTimeTableViewCell::updateData(const PrizeDetailItem& item) {
  m_synopsis->setText(synopsis(item));
  m_begin->setText(item.starttime());
  m_end->setText(item.endtime());
  m_left->setText(timeLeftText(item, now()));
}

void PrizeFetchTimeTableViewCell::layoutSubviews() {
  PrizeBaseTableViewCell::layoutSubviews();
  const QRectF b = bounds();
  m_card->setFrame(QRectF(10, 5, b.width() - 20, b.height() - 10));
  // cellHightByData returns h + 120, so the note gets h + 30 here. For example, with h = 20 the
  // row is 140 high, the note 50, and the time rows start at y = 8 + 50 + 12 = 70.
  const double textHeight = b.height() - st::kBase + st::kTextBox;
  m_synopsis->setFrame(QRectF(3, 8, b.width() - st::kTextSide, textHeight));
  const double y = 8 + textHeight + 12;
  m_begin->setFrame(QRectF(10, y, b.width() - st::kLeftWidth - 50, 22));
  m_end->setFrame(QRectF(10, y + 26, b.width() - st::kLeftWidth - 50, 22));
  // The badge is 80 by 50 and set in from the right. For a bounds width of 375, its x is
  // 375-20-80-10 = 265. The time-left label fills the whole badge.
  m_timeLeftBackground->setFrame(
      QRectF(b.width() - 20 - st::kLeftWidth - 10, y, st::kLeftWidth, st::kLeftHeight));
  m_left->setFrame(QRectF(0, 0, st::kLeftWidth, st::kLeftHeight));
}
