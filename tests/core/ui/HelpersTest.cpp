/*
 * Tests the string helpers (phone and email checks, thousands separators and digit extraction),
 * date formatting, which converts to UTC first, and hex colour parsing.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "core/ui/StringHelpers.h"
#include "core/ui/UIColorHexBinary.h"

// One phone-number case: the text and whether isPhone should accept it.
struct PhoneCase {
  const char* text;
  bool ok;
};

class IsPhoneTest : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(IsPhoneTest, MatchesTheWholeMobileNumber) {
  EXPECT_EQ(NSStringFormate::isPhone(GetParam().text), GetParam().ok) << GetParam().text;
}

// The number must be the whole string, eleven digits. Prefixes 13, 17, 14 and 18 pass and 16
// fails, and a space or a wrong length fails.
INSTANTIATE_TEST_SUITE_P(
    Table, IsPhoneTest,
    ::testing::Values(PhoneCase{"13912345678", true}, PhoneCase{"17712345678", true},
                      PhoneCase{"14512345678", true}, PhoneCase{"18012345678", true},
                      PhoneCase{"16612345678", false}, PhoneCase{"1391234567", false},
                      PhoneCase{"139 2345678", false}, PhoneCase{"139123456789", false},
                      // The prefix classes hold digits only, never a comma.
                      PhoneCase{"14,12345678", false}, PhoneCase{"17,12345678", false},
                      PhoneCase{"18,12345678", false}));

TEST(StringHelpersTest, EmailCommaSplitAndDigits) {
  EXPECT_TRUE(NSStringFormate::isEmail("a.b@example.com"));
  EXPECT_FALSE(NSStringFormate::isEmail("a.b@example"));
  EXPECT_FALSE(NSStringFormate::isEmail("x a@b.cn"));
  // Commas go every three digits from the right, and an empty string stays empty.
  const std::pair<const char*, const char*> splits[] = {
      {"", ""}, {"123", "123"}, {"1234", "1,234"}, {"123456", "123,456"}, {"1234567", "1,234,567"}};
  for (const auto& [in, out] : splits)
    EXPECT_EQ(NSStringFormate::getSplitWithComma(in), out);
  // All the digits in the text are joined before conversion, so 12 and 3 give 123, no digits give
  // 0, and leading zeros drop.
  EXPECT_EQ(NSStringFindNumber::findNumFromStr(QString::fromUtf8("第12名，共3人")), 123);
  EXPECT_EQ(NSStringFindNumber::findNumFromStr("abc"), 0);
  EXPECT_EQ(NSStringFindNumber::findNumFromStr("x007"), 7);
}

TEST(StringHelpersTest, DatesAreFormattedInUtc) {
  // At a +8 hour offset, 08:05:07 is 00:05:07 UTC, and every format shows the UTC value.
  const QDateTime d(QDate(2015, 3, 9), QTime(8, 5, 7), QTimeZone(8 * 3600));
  EXPECT_EQ(NSDateTarneDateFormat::tarneDatetimeString(d), "2015-03-09 00:05:07");
  EXPECT_EQ(NSDateTarneDateFormat::tarneDateString(d), "2015-03-09");
  EXPECT_EQ(NSDateTarneDateFormat::tarneMiniTimeString(d), "00:05");
  EXPECT_EQ(NSDateTarneDateFormat::tarnezhMonthDayString(d), QString::fromUtf8("03月09日"));
  EXPECT_EQ(NSDateTarneDateFormat::tarnezhYearMonthString(d), QString::fromUtf8("2015年03月"));
  EXPECT_EQ(NSDateTarneDateFormat::tarneDatetimeNoSecString(d), "2015/03/09 00:05");
  EXPECT_EQ(NSDateTarneDateFormat::tarneminiYearMonthString(d), "15-03");
}

TEST(HexColorTest, ParsesHexTextLikeTheScanner) {
  const QColor red(0xdf, 0x40, 0x38);
  EXPECT_EQ(UIColorHexBinary::colorWithHexBinary("df4038"), red);
  // A leading # is accepted.
  EXPECT_EQ(UIColorHexBinary::colorWithHexBinary("#df4038"), red);
  // Text that is not hex, or is empty, gives black.
  EXPECT_EQ(UIColorHexBinary::colorWithHexBinary("zz"), QColor(Qt::black));
  EXPECT_EQ(UIColorHexBinary::colorWithHexBinary(""), QColor(Qt::black));
  // Parsing stops at the first non-hex character, so "ff8124xyz" reads as ff8124.
  EXPECT_EQ(UIColorHexBinary::colorWithHexBinary("ff8124xyz"), QColor(0xff, 0x81, 0x24));
  EXPECT_EQ(UIColorHexBinary::backgroundLightGrayColor(), QColor(0xf1, 0xf1, 0xf1));
}
