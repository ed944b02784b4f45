/*
 * Checks the text and height helpers of the prize detail cells, and the state that two cells keep,
 * each against a record built from a bare map. Heights are a fixed base plus whatever the text
 * measures at the cell's width. The image view spans the screen width. The text helpers turn
 * exchange-type codes, badge codes and end dates into the strings the cells show, with fixed
 * fallbacks for missing or unparsable fields. The time test pins "now" so that its day counts are
 * exact.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTestSupport.h"
#include "prizes/PrizeFetchTimeTableViewCell.h"
#include "prizes/PrizeFetchTypeTableViewCell.h"
#include "prizes/PrizeImageView.h"
#include "prizes/PrizeLableTableViewCell.h"
#include "prizes/PrizeMerchantTableViewCell.h"
#include "prizes/PrizeNameTableViewCell.h"
#include "prizes/PrizePhoneTableViewCell.h"

namespace {
// A plain UI fixture, with no sandbox and no navigation stack, since every check here runs on a
// cell or a static helper.
class PrizeCellsTest : public UiTest {};

// Builds a record from a map; an empty map leaves every field absent, which is how the fallback
// texts are reached.
PrizeDetailItem item(const QVariantMap& map) {
  return PrizeDetailItem::initWithDataDic(map);
}
}  // namespace

TEST_F(PrizeCellsTest, HeightsAreBasePlusWhatTheTextNeeds) {
  EXPECT_EQ(PrizeNameTableViewCell::cellHightByText("短名"), 100);
  EXPECT_EQ(PrizeLableTableViewCell::cellHightByText(""), 50);
  // Four hundred copies of one character, long enough that the text needs more than the base
  // height.
  const QString longText(400, QChar(0x5B57));
  const double extra =
      PrizeBaseTableViewCell::hightChangedByText(longText, QSizeF(Screen::width() - 26, 30), 14);
  EXPECT_GT(extra, 0);
  EXPECT_EQ(PrizeLableTableViewCell::cellHightByText(longText), 50 + extra);
  // An empty record still yields the fixed 120, so this height does not depend on the data given
  // here.
  EXPECT_EQ(PrizeFetchTypeTableViewCell::cellHightByData(item({})), 120);
  PrizeImageView picture;
  EXPECT_EQ(picture.frame().width(), Screen::width());
  // The picture is screen-wide with a 15:8 aspect, for example 375 wide gives 200 high.
  EXPECT_NEAR(picture.frame().height(), Screen::width() * 8 / 15, 0.001);
}

TEST_F(PrizeCellsTest, WayAddressAndMerchantTexts) {
  struct Case {
    QVariant types;
    QString text;
  };
  // Codes split on commas and their names are joined with spaces; an unknown code 5 leaves only
  // the trailing space, while an absent key leaves none.
  for (const Case& c : QList<Case>{{"1,2", "兑换方式: 邮递 到店领取"},
                                   {"3,4", "兑换方式: 在线兑换 人工充值"},
                                   {"5", "兑换方式: "},
                                   {QVariant(), "兑换方式:"}}) {
    QVariantMap m;
    if (c.types.isValid()) m.insert("exchangetype", c.types);
    EXPECT_EQ(PrizeFetchTypeTableViewCell::fetchType(item(m)), c.text);
  }
  EXPECT_EQ(PrizeFetchTypeTableViewCell::fetchAddress(item({})), "兑换地址:");
  EXPECT_EQ(PrizeMerchantTableViewCell::shopname(item({})), "商家名称：");

  struct Badge {
    QString isexchange, tradestatus, text;
    bool grey;
  };
  // tradestatus is read only for isexchange "3"; the grey flag is the highlighted state of the
  // badge image.
  for (const Badge& b : QList<Badge>{{"1", "", "未兑", false},
                                     {"2", "", "已兑", true},
                                     {"3", "1", "出售中", false},
                                     {"3", "2", "已出售", true}}) {
    PrizeMerchantTableViewCell cell;
    cell.updateData(item({{"isexchange", b.isexchange}, {"tradestatus", b.tradestatus}}));
    EXPECT_EQ(cell.stateLabel()->text(), b.text);
    EXPECT_EQ(cell.isStateImageHighlighted(), b.grey);
    cell.updateData(item({{"isexchange", "0"}}));  // out of range: the badge keeps its texts
    EXPECT_EQ(cell.stateLabel()->text(), b.text);
  }
}

// Days left while `endtime` lies ahead; whole days since it once it passed.
TEST_F(PrizeCellsTest, TimeLeftOrExpiredForm) {
  // A fixed "now" of 2016-01-03 12:00 keeps every case below exact.
  const QDateTime now(QDate(2016, 1, 3), QTime(12, 0));
  struct Case {
    QString endtime, pasttime, text;
  };
  // 2015-12-31 23:59:59 is about 2.5 days before now, so 2 whole days; one hour past gives 0. An
  // unparsable end date falls back to pasttime, and empty fields give empty numbers.
  for (const Case& c : QList<Case>{{"2016-01-10 00:00:00", "7", "还剩:\n7天过期"},
                                   {"2015-12-31 23:59:59.0", "0", "已过期:\n2天"},
                                   {"2016-01-03 11:00:00", "0", "已过期:\n0天"},
                                   {"not a date", "5", "还剩:\n5天过期"},
                                   {"", "", "还剩:\n天过期"}}) {
    SCOPED_TRACE(c.endtime.toStdString());
    EXPECT_EQ(PrizeFetchTimeTableViewCell::timeLeftText(
                  item({{"endtime", c.endtime}, {"pasttime", c.pasttime}}), now),
              c.text);
  }
  // 2016-01-01 00:00 to 2016-01-03 12:00 is 2.5 days, truncated to "2"; an unparsable start gives
  // an empty string.
  EXPECT_EQ(PrizeFetchTimeTableViewCell::intervalFromLastDate("2016-01-01 00:00:00",
                                                              "2016-01-03 12:00:00"),
            "2");
  EXPECT_EQ(PrizeFetchTimeTableViewCell::intervalFromLastDate("x", "2016-01-03 12:00:00"), "");
}

TEST_F(PrizeCellsTest, PhoneCellPassesItsLabelAndNumber) {
  PrizePhoneTableViewCell cell;
  QStringList got;
  // The label gets a colon even when the number is empty.
  cell.setPhoneNumber(QString(), "客服电话");
  EXPECT_EQ(cell.phoneLabel()->text(), "客服电话:");
  // Calling with no action set must be a no-op and must not crash.
  cell.callPhone();  // no action set: nothing
  cell.setPhoneAction([&](const QString& t, const QString& p) { got << t << p; });
  cell.callPhone();
  // The action receives the title without its colon, and the empty number as it was set.
  EXPECT_EQ(got, QStringList({"客服电话", ""}));
}
