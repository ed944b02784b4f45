#pragma once

#include <QDateTime>
#include <QFont>
#include <QSizeF>
#include <QString>

// Checks and formatting of strings shared by the screens.
namespace NSStringFormate {

// Eleven digits with the mobile prefixes 145, 147, 171, 177, 178, 13x, 15x, 18x.
bool isPhone(const QString& text);
bool isEmail(const QString& text);
// "1234567" -> "1,234,567".
QString getSplitWithComma(const QString& text);

}  // namespace NSStringFormate

namespace NSStringFindNumber {

// The digits of the text joined and read as an integer; 0 without digits.
qint64 findNumFromStr(const QString& text);

}  // namespace NSStringFindNumber

namespace NSStringSize {

// The text's size in the font within `size`, wrapping by word, rounded up.
QSizeF calculateSize(const QString& text, const QSizeF& size, const QFont& font);

}  // namespace NSStringSize

// Dates formatted in UTC.
namespace NSDateTarneDateFormat {

QString dateStringWithFormate(const QDateTime& date, const QString& format);
QString tarneDatetimeString(const QDateTime& date);              // yyyy-MM-dd HH:mm:ss
QString tarneDateString(const QDateTime& date);                  // yyyy-MM-dd
QString tarneDateNoDayString(const QDateTime& date);             // yyyy-MM
QString tarneTimeString(const QDateTime& date);                  // HH:mm:ss
QString tarneMiniTimeString(const QDateTime& date);              // HH:mm
QString tarneminiDateString(const QDateTime& date);              // MM-dd
QString tarneminiYearFullMonthString(const QDateTime& date);     // yy-MM-dd
QString tarneminiYearMonthString(const QDateTime& date);         // yy-MM
QString tarnezhMonthDayString(const QDateTime& date);            // MM月dd日
QString tarnezhYearMonthString(const QDateTime& date);           // yyyy年MM月
QString tarneDatetimeNoSecString(const QDateTime& date);         // yyyy/MM/dd HH:mm
QString tarneDateFormatFullDateMiniTime(const QDateTime& date);  // yyyy-MM-dd HH:mm

}  // namespace NSDateTarneDateFormat
