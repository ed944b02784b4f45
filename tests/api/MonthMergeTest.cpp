/*
 * Feeds multi-page coin and money history replies into CoinDetailModel and UserRmbDetailModel and
 * checks how the months are grouped, then checks the icons and default texts of single entries.
 * replyPage turns a list of PageMonth rows into one reply dictionary. mergeCases is one table run
 * against both models. Each model's groups are flattened into Seen rows so that expectGroups can
 * compare them in the same way. Each case gets a fresh model and feeds its pages in order with
 * page indexes 0, 1, 2.
 */
#include <gtest/gtest.h>

#include "api/CoinDetailModel.h"
#include "api/UserRmbDetailModel.h"

namespace {

// A month of a page: month, year, subtotal and how many entries it brings.
struct PageMonth {
  const char* month;
  const char* year;
  const char* subtotal;
  int entries;
};
// A month group as the container ends up holding it.
struct Group {
  const char* month;
  const char* year;
  const char* subtotal;
  int entries;
};
struct MergeCase {
  const char* name;
  // One inner list per reply page, fed in order; a page may be empty.
  QList<QList<PageMonth>> pages;
  QList<Group> expected;
};

// One reply page of the coin history ("subpoints") or the money history ("subbonus").
QVariantMap replyPage(const QList<PageMonth>& months, int page, int total, bool coin) {
  QVariantList monthArr;
  for (const PageMonth& m : months) {
    QVariantList entries;
    // Each entry's createtime is "page-index", e.g. the second entry of page 0 is "0-1", so the
    // order of merged entries can be traced.
    for (int i = 0; i < m.entries; ++i)
      entries << QVariantMap{{"pointstype", "1"},
                             {coin ? "points" : "bonus", QString::number(i)},
                             {"createtime", QStringLiteral("%1-%2").arg(page).arg(i)}};
    monthArr << QVariantMap{{"month", m.month},
                            {"year", m.year},
                            {coin ? "subpoints" : "subbonus", m.subtotal},
                            {"pointArr", entries}};
  }
  QVariantMap data{{"monthArr", monthArr}};
  data.insert(coin ? "allpoints" : "totalbonus", "99");
  // currpage is the page's index and totalpages is the case's page count, so the last page fed is
  // totalpages - 1.
  return {{"currpage", page}, {"totalpages", total}, {"data", data}};
}

const QList<MergeCase>& mergeCases() {
  // Tracing the first case: page 0 ends with March 2014 (2 entries) and page 1 starts with March
  // 2014 (1 entry). They join into one group of 3 that keeps the first subtotal "+30", while
  // February stays its own group. The second case shows that only the last held group is compared:
  // page 1's March meets February and opens a new group.
  static const QList<MergeCase> cases{
      {"month straddling the seam merges, first subtotal kept",
       {{{"3", "2014", "+30", 2}}, {{"3", "2014", "+99", 1}, {"2", "2014", "+5", 1}}},
       {{"3", "2014", "+30", 3}, {"2", "2014", "+5", 1}}},
      {"earlier month that is not the last one held starts a second group",
       {{{"3", "2014", "+1", 1}, {"2", "2014", "+2", 1}}, {{"3", "2014", "+3", 2}}},
       {{"3", "2014", "+1", 1}, {"2", "2014", "+2", 1}, {"3", "2014", "+3", 2}}},
      {"same month of another year does not merge",
       {{{"12", "2014", "+1", 1}}, {{"12", "2013", "+2", 1}}},
       {{"12", "2014", "+1", 1}, {"12", "2013", "+2", 1}}},
      {"one month over three pages",
       {{{"5", "2014", "+7", 1}}, {{"5", "2014", "+0", 2}}, {{"5", "2014", "+0", 3}}},
       {{"5", "2014", "+7", 6}}},
      {"equal months inside one page merge too",
       {{{"4", "2014", "+4", 1}, {"4", "2014", "+8", 2}}},
       {{"4", "2014", "+4", 3}}},
      {"a page without months changes nothing",
       {{{"1", "2015", "+1", 2}}, {}},
       {{"1", "2015", "+1", 2}}},
  };
  return cases;
}

template <class Container>
void expectGroups(const MergeCase& c, const Container& groups) {
  // ASSERT stops the case on a size mismatch, so the indexing below stays in range.
  ASSERT_EQ(groups.size(), c.expected.size()) << c.name;
  for (int i = 0; i < c.expected.size(); ++i) {
    SCOPED_TRACE(std::string(c.name) + ", group " + std::to_string(i));
    EXPECT_EQ(groups[i].month, QString::fromUtf8(c.expected[i].month));
    EXPECT_EQ(groups[i].year, QString::fromUtf8(c.expected[i].year));
    EXPECT_EQ(groups[i].subtotal, QString::fromUtf8(c.expected[i].subtotal));
    EXPECT_EQ(groups[i].entries, c.expected[i].entries);
  }
}

// A flattened group, since the two models name the month, year, subtotal and entry list
// differently.
struct Seen {
  QString month, year, subtotal;
  int entries;
};

TEST(MonthMerge, CoinPagesMergeOnlyAtTheSeam) {
  for (const MergeCase& c : mergeCases()) {
    CoinDetailModel model;
    // Cleaned before the first page; the money model below skips this because a new container
    // already starts cleaned.
    model.clean();
    for (int p = 0; p < c.pages.size(); ++p)
      model.initWithDic(replyPage(c.pages[p], p, int(c.pages.size()), true));
    QList<Seen> seen;
    for (const CoinDetailItemMonth& m : model.details())
      seen << Seen{m.month, m.year, m.totalPoints, int(m.detailItems.size())};
    expectGroups(c, seen);
    // The page index of the last reply fed, e.g. 1 for the two-page case whose second page adds no
    // months.
    EXPECT_EQ(model.currentPage(), c.pages.size() - 1) << c.name;
    EXPECT_TRUE(model.isInit());
  }
}

TEST(MonthMerge, MoneyPagesMergeOnlyAtTheSeam) {
  for (const MergeCase& c : mergeCases()) {
    UserRmbDetailModel model;
    for (int p = 0; p < c.pages.size(); ++p)
      model.initWithDic(replyPage(c.pages[p], p, int(c.pages.size()), false));
    QList<Seen> seen;
    for (const UserRmbDetailModelMonth& m : model.data())
      seen << Seen{m.month(), m.year(), m.subpoints(), int(m.pointArr().size())};
    expectGroups(c, seen);
    EXPECT_EQ(model.currpage(), c.pages.size() - 1) << c.name;
  }
}

TEST(MonthMerge, MergedEntriesKeepPageOrder) {
  CoinDetailModel model;
  model.clean();
  model.initWithDic(replyPage({{"3", "2014", "+1", 2}}, 0, 2, true));
  model.initWithDic(replyPage({{"3", "2014", "+1", 1}}, 1, 2, true));
  QStringList times;
  // Page 0 brings "0-0" and "0-1", and page 1 brings "1-0"; merged entries go after the ones
  // already held.
  for (const CoinDetailItem& item : model.details().first().detailItems)
    times << item.itemTime();
  EXPECT_EQ(times, (QStringList{"0-0", "0-1", "1-0"}));
}

TEST(MonthMerge, CleanKeepsMonthsUntilTheNextReplyReplacesThem) {
  CoinDetailModel coins;
  coins.clean();
  coins.initWithDic(replyPage({{"3", "2014", "+1", 2}}, 0, 1, true));
  // clean resets the counters to -1 and 0 but leaves the months readable. The next page-0 reply
  // then replaces them, so the result is 1 entry with "+9" rather than 3 entries merged into the
  // old March.
  coins.clean();
  EXPECT_EQ(coins.currentPage(), -1);
  EXPECT_EQ(coins.totalPage(), 0);
  ASSERT_EQ(coins.details().size(), 1);  // still readable
  coins.initWithDic(replyPage({{"3", "2014", "+9", 1}}, 0, 1, true));
  ASSERT_EQ(coins.details().size(), 1);
  EXPECT_EQ(coins.details().first().detailItems.size(), 1);
  EXPECT_EQ(coins.details().first().totalPoints, "+9");

  UserRmbDetailModel money;
  EXPECT_EQ(money.currpage(), -1);  // a new container starts cleaned
  money.initWithDic(replyPage({{"3", "2014", "+1", 2}}, 0, 1, false));
  // The same holds for money: after clean, a page-0 reply for April replaces March instead of
  // adding a second group.
  money.clean();
  ASSERT_EQ(money.data().size(), 1);
  money.initWithDic(replyPage({{"4", "2014", "+2", 1}}, 0, 1, false));
  ASSERT_EQ(money.data().size(), 1);
  EXPECT_EQ(money.data().first().month(), "4");
}

TEST(MonthMerge, ReplyWithoutDataEmptiesTotalsAndAddsNothing) {
  CoinDetailModel coins;
  coins.initWithDic(replyPage({{"3", "2014", "+1", 1}}, 0, 2, true));
  // A reply with counters but no "data" leaves the held months, empties totalPoints and nickName,
  // and still takes the new page index.
  coins.initWithDic({{"currpage", 1}, {"totalpages", 2}});
  EXPECT_EQ(coins.details().size(), 1);
  EXPECT_EQ(coins.totalPoints(), "");
  EXPECT_EQ(coins.nickName(), "");
  EXPECT_EQ(coins.currentPage(), 1);
}

TEST(WalletRecords, CoinEntryIconsAndReplacementTexts) {
  const struct {
    QVariantMap entry;
    const char* icon;
  } icons[] = {
      {{{"pointstype", "1"}}, "wdyb_0013_n"},           {{{"pointstype", 2}}, "wdyb_0013_n"},
      {{{"pointstype", "3"}}, "icon_0004_bojiang"},     {{{"pointstype", "9"}}, "wdyb_0003_d"},
      {{{"pointstype", "10"}}, "icon_0001_defaultAdd"}, {{{"pointstype", "12"}}, "wdyb_0003_d"},
      {{{"pointstype", "13"}}, "icon_0002_jifenqiang"}, {{{"pointstype", "17"}}, "wdyb_0009_j"},
      {{{"pointstype", "18"}}, "icon_0001_defaultAdd"}, {{}, "icon_0001_defaultAdd"},
  };
  // pointstype may come as a string or a number (2 maps like "1"); a missing code gives the
  // default-add icon, as do 10 and 18.
  for (const auto& c : icons)
    EXPECT_EQ(CoinDetailItem::initWithDataDic(c.entry).itemIcon(), c.icon)
        << c.entry.value("pointstype").toString().toStdString();

  // An empty entry gets placeholder texts for source, time and points.
  const CoinDetailItem bare = CoinDetailItem::initWithDataDic(QVariantMap{});
  EXPECT_EQ(bare.itemFromtype(), "未知来源/用途");
  EXPECT_EQ(bare.itemTime(), "00:00:00");
  EXPECT_EQ(bare.itemPoints(), "数量未知");
  const QVariantMap nulls{{"fromname", QVariant::fromValue(nullptr)}};
  EXPECT_FALSE(CoinDetailItem::initWithDataDic(nulls).isSet("itemFromtype"));  // null: no text

  // Money icons are matched by exact code: 98 and 99 share one icon, 1301 and 1304 share another,
  // and 1305, 13 and an empty code give none.
  const struct {
    const char* code;
    const char* icon;
  } moneyIcons[] = {{"11", "jj_0004_hb"},
                    {"12", "jj_0001_hb2"},
                    {"14", "jj_0002_chejb"},
                    {"15", "jj_0015_bojiang"},
                    {"98", "jj_0005_refund"},
                    {"99", "jj_0005_refund"},
                    {"1301", "jj_0003_chejp"},
                    {"1304", "jj_0003_chejp"},
                    {"1305", ""},
                    {"13", ""},
                    {"", ""}};
  for (const auto& c : moneyIcons) {
    UserRmbDetailModelItem item =
        UserRmbDetailModelItem::initWithDataDic(QVariantMap{{"pointstype", c.code}});
    EXPECT_EQ(item.itemIcon(), c.icon) << c.code;
  }
  EXPECT_EQ(UserRmbDetailModelItem::initWithDataDic(QVariantMap{}).itemIcon(), "");

  // The missing discount and price default to 0 and "0".
  const CoinChargeItem option = CoinChargeItem::initWithDataDic(QVariantMap{{"points", 1000}});
  EXPECT_EQ(option.chargePoints(), 1000);
  EXPECT_EQ(option.disPoints(), 0);
  EXPECT_EQ(option.prize(), "0");

  // A month without pointArr gives an empty entry list.
  const UserRmbDetailModelMonth bareMonth =
      UserRmbDetailModelMonth::initWithDataDic(QVariantMap{{"month", "1"}});
  EXPECT_TRUE(bareMonth.pointArr().isEmpty());
}

}  // namespace
