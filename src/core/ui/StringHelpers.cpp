/*
 * Validates phone and email text by whole-string regex, groups digit strings with commas, pulls
 * the digits out of text, measures text, and formats dates in UTC with fixed patterns.
 */
#include "core/ui/StringHelpers.h"

#include <QRegularExpression>
#include <QTimeZone>

#include "platform/ui/Label.h"

namespace {
bool wholeMatch(const QString& pattern, const QString& text) {
  const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
  return re.match(text).hasMatch();
}
}  // namespace

namespace NSStringFormate {

bool isPhone(const QString& text) {
  // The prefix classes list digits only: "[5,7]" was meant as 5 or 7, and a
  // comma in it would let "14,12345678" through.
  return wholeMatch("^((14[57])|(17[178])|(13[0-9])|(15[0-9])|(18[0-9]))\\d{8}$", text);
}

bool isEmail(const QString& text) {
  return wholeMatch("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}", text);
}

QString getSplitWithComma(const QString& text) {
  QString out = text;
  // Commas go in every three characters from the right, and stopping at i > 0 keeps one off the
  // front: for "1234567", i=4 gives "1234,567" and i=1 gives "1,234,567"; "123" gets none.
  for (qsizetype i = out.size() - 3; i > 0; i -= 3)
    out.insert(i, ',');
  return out;
}

}  // namespace NSStringFormate

namespace NSStringFindNumber {

qint64 findNumFromStr(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // All ASCII digits are joined whatever lies between them, so "a1-b2" gives 12; toLongLong yields
  // 0 for no digits or a value too large for qint64.
  return digits.toLongLong();
}

}  // namespace NSStringFindNumber

namespace NSStringSize {

QSizeF calculateSize(const QString& text, const QSizeF& size, const QFont& font) {
  return TextMetrics::size(text, font, size, true);
}

}  // namespace NSStringSize

namespace NSDateTarneDateFormat {

QString dateStringWithFormate(const QDateTime& date, const QString& format) {
  // The date is moved to UTC first, so 08:00 local time at UTC+8 prints as 00:00, and a date near
  // midnight can change day.
  return date.toTimeZone(QTimeZone::utc()).toString(format);
}
QString tarneDatetimeString(const QDateTime& d) {
  return dateStringWithFormate(d, "yyyy-MM-dd HH:mm:ss");
}
QString tarneDateString(const QDateTime& d) {
  return dateStringWithFormate(d, "yyyy-MM-dd");
}
QString tarneDateNoDayString(const QDateTime& d) {
  return dateStringWithFormate(d, "yyyy-MM");
}
QString tarneTimeString(const QDateTime& d) {
  return dateStringWithFormate(d, "HH:mm:ss");
}
QString tarneMiniTimeString(const QDateTime& d) {
  return dateStringWithFormate(d, "HH:mm");
}
QString tarneminiDateString(const QDateTime& d) {
  return dateStringWithFormate(d, "MM-dd");
}
QString tarneminiYearFullMonthString(const QDateTime& d) {
  return dateStringWithFormate(d, "yy-MM-dd");
}
QString tarneminiYearMonthString(const QDateTime& d) {
  return dateStringWithFormate(d, "yy-MM");
}
QString tarnezhMonthDayString(const QDateTime& d) {
  return dateStringWithFormate(d, QString::fromUtf8("MM月dd日"));
}
QString tarnezhYearMonthString(const QDateTime& d) {
  return dateStringWithFormate(d, QString::fromUtf8("yyyy年MM月"));
}
QString tarneDatetimeNoSecString(const QDateTime& d) {
  return dateStringWithFormate(d, "yyyy/MM/dd HH:mm");
}
QString tarneDateFormatFullDateMiniTime(const QDateTime& d) {
  return dateStringWithFormate(d, "yyyy-MM-dd HH:mm");
}

}  // namespace NSDateTarneDateFormat
