#include <gtest/gtest.h>

#include "CommunityTestSupport.h"
#include "community/RankListHeader.h"
#include "community/RankListTableViewCell.h"
#include "community/RankListViewController.h"
#include "core/model/ReadFriends.h"
#include "platform/ContactsSource.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"

#include <QPointer>
#include <utility>

namespace {

const QString kRichPath = "/wlp/moabout_618/queryRichIntegralRank.do";
const QString kJuniorPath = "/wlp/moabout_618/queryJuniorIntegralRank.do";

class RankListTest : public CommunityScreenTest {
 protected:
  void TearDown() override {
    closeAlerts();
    ContactsSource::setShared(nullptr);
    CommunityScreenTest::TearDown();
  }
  RankListViewController* open() {
    auto* screen = show(new RankListViewController);
    EXPECT_TRUE(Settle::until([&] { return screen->dataModel() != nullptr; }));
    return screen;
  }
  RankListTableViewCell* row(RankListViewController* screen, int r) {
    return dynamic_cast<RankListTableViewCell*>(screen->tableView()->cellForRow({0, r}));
  }
};

}  // namespace

TEST(RankBadgeTest, OnlyRanksOneToThreeTakeABadge) {
  const struct {
    QString rank;
    std::optional<QString> badge;
  } cases[] = {
      {"1", "top_image1"},     {"3", "top_image3"}, {"第2名", "top_image2"},  {"4", std::nullopt},
      {"第5名", std::nullopt}, {"", std::nullopt},  {"未上榜", std::nullopt}, {"10", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RankListTableViewCell::badgeImageName(c.rank), c.badge) << c.rank.toStdString();
}

TEST(ReadFriendsTest, MobileNumbersAsThePatternAdmitsThem) {
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {
      {"13800138000", true},     {"14512345678", true},    {"18012345678", true},
      {"18,12345678", true},  // the pattern's class admits a comma in the third place
      {"14612345678", false},    {"17012345678", false},   {"1380013800", false},
      {"+8613800138000", false}, {"138 0013 8000", false}, {"12345678901", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadFriends::isPhoneNumber(c.text), c.accepted) << c.text;

  // Dashes go before the test and stay in the stored number; spaces and a
  // country code do not qualify; the address book's order is kept.
  const QList<Contact> book{Contact::named("张三", "138-0013-8000"),
                            Contact::named("李四", "139 0013 9000"),
                            Contact::named("王五", "+8615012345678"),
                            Contact::named("赵六", "15012345678"), Contact::named("无号码", "")};
  const QList<Contact> expected{Contact::named("张三", "138-0013-8000"),
                                Contact::named("赵六", "15012345678")};
  EXPECT_EQ(ReadFriends::mobileContacts(book), expected);
  EXPECT_EQ(ReadFriends::maskedPhone("13800138000"), "138****8000");
  EXPECT_EQ(ReadFriends::maskedPhone("1234"), "1234");
}

// A global board is requested once; coming back to its tab shows the kept
// copy. The header shows the user's own place in the board's measure.
TEST_F(RankListTest, GlobalBoardsComeFromTheCacheOnASecondVisit) {
  RankListViewController* screen = open();
  EXPECT_EQ(requestsTo(kRichPath), 1);
  ASSERT_NE(screen->dataModel()->selfItem(), nullptr);
  const RankListModelItem& me = *screen->dataModel()->selfItem();
  EXPECT_EQ(screen->rankeHeader()->content()->text(), "摇币\n" + me.allpoints());
  EXPECT_EQ(screen->rankeHeader()->title()->text(), me.rn());
  EXPECT_EQ(screen->coinTitle()->text(), "摇币");
  RankListTableViewCell* first = row(screen, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->rankImage()->isHidden());
  EXPECT_TRUE(first->rankNum()->isHidden());
  render("rank_list_rich");

  screen->switchToIdentify("kqueryWinningIntegralRank");
  ASSERT_TRUE(until([&] {
    return screen->currentSelectedIdentify() == "kqueryWinningIntegralRank" &&
           screen->coinTitle()->text() == "获得奖品个数" &&
           screen->rankeHeader()->content()->text().startsWith("获得奖品个数");
  }));
  EXPECT_EQ(screen->rankeHeader()->content()->text(),
            "获得奖品个数\n" + screen->dataModel()->selfItem()->num());
  screen->switchToIdentify("kqueryRichIntegralRank");
  EXPECT_EQ(screen->coinTitle()->text(), "摇币");
  EXPECT_EQ(screen->rankeHeader()->content()->text().section('\n', 0, 0), "摇币");
  settle(kRichPath);
  EXPECT_EQ(requestsTo(kRichPath), 1);
}

// Without a mobile contact the friends' tab says so at once and asks nothing.
TEST_F(RankListTest, FriendsBoardWithoutContactsSendsNothing) {
  ContactsSource::setShared(std::make_shared<FixedContactsSource>(
      QList<Contact>{Contact::named("座机", "010-12345678")}));
  RankListViewController* screen = open();
  screen->switchToIdentify(RankListModel::kJuniorCacheKey);
  ASSERT_TRUE(Settle::until([&] { return !screen->alertText()->isHidden(); }));
  EXPECT_EQ(screen->alertText()->text(), RankListViewController::kNoContactsText);
  EXPECT_EQ(alertMessage(), RankListViewController::kNoContactsText);
  EXPECT_EQ(screen->dataModel(), nullptr);
  EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
  EXPECT_EQ(requestsTo(kJuniorPath), 0);
  render("rank_list_no_contacts");
}

// The friends' board goes out with the mobile contacts on every visit; a
// friend shown by number has its middle hidden.
TEST_F(RankListTest, FriendsBoardIsSentAfreshWithTheContacts) {
  ContactsSource::setShared(std::make_shared<FixedContactsSource>(QList<Contact>{
      Contact::named("小李", "13900139000"), Contact::named("座机", "010-12345678")}));
  RankListViewController* screen = open();
  for (int visit = 1; visit <= 2; ++visit) {
    screen->switchToIdentify(RankListModel::kJuniorCacheKey);
    ASSERT_TRUE(until([&] {
      return requestsTo(kJuniorPath) == visit && screen->dataModel() &&
             screen->dataModel()->othersItem().size() == 2;
    }));
    screen->switchToIdentify("kqueryRichIntegralRank");
  }
  EXPECT_TRUE(lastForm(kJuniorPath).contains("userbook"));
  screen->switchToIdentify(RankListModel::kJuniorCacheKey);
  ASSERT_TRUE(until([&] { return requestsTo(kJuniorPath) == 3 && screen->dataModel(); }));
  EXPECT_EQ(screen->coinTitle()->text(), "摇币");
  render("rank_list_friends");
}

// An address book that has not answered yet: the friends' tab waits for it
// behind the spinner, which goes with the answer, or with the screen.
TEST_F(RankListTest, TheFriendsSpinnerEndsWithTheWaitOrTheScreen) {
  // A source that answers only when the test says so.
  struct Pending : ContactsSource {
    QList<ContactsBlock> waiting;
    QList<Contact> contacts() const override { return {}; }
    void readContacts(ContactsBlock completion) override { waiting << completion; }
  };
  auto source = std::make_shared<Pending>();
  ContactsSource::setShared(source);
  RankListViewController* screen = open();
  screen->switchToIdentify(RankListModel::kJuniorCacheKey);
  EXPECT_TRUE(ProgressHUD::isVisible());
  // No address book after all (a question closed without an answer).
  for (const auto& answer : std::exchange(source->waiting, {}))
    answer({});
  ASSERT_TRUE(Settle::until([&] { return !screen->alertText()->isHidden(); }));
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_EQ(alertMessage(), RankListViewController::kNoContactsText);
  closeAlerts();

  // Still waiting when the screen goes: the spinner goes with it.
  QPointer<RankListViewController> second = show(new RankListViewController);
  ASSERT_TRUE(until([&] { return second && second->dataModel() != nullptr; }));
  second->switchToIdentify(RankListModel::kJuniorCacheKey);
  EXPECT_TRUE(ProgressHUD::isVisible());
  delete second.data();
  EXPECT_FALSE(ProgressHUD::isVisible());
}

TEST_F(RankListTest, HeaderFadesAsItCollapses) {
  RankListViewController* screen = open();
  RankListHeader* header = screen->rankeHeader();
  header->updateWithPercentage(0.25);
  EXPECT_DOUBLE_EQ(header->title()->alpha(), 0.75);
  EXPECT_DOUBLE_EQ(header->switchView()->alpha(), 0.75);
  EXPECT_DOUBLE_EQ(header->rank()->alpha(), 0.25);
}

// Scrolling the list collapses the header by half of each new offset, kept
// between 0 and 115 points, and fades it; pulling down past the top opens it.
TEST_F(RankListTest, HeaderCollapsesAsTheListScrolls) {
  RankListViewController* screen = open();
  RankListHeader* header = screen->rankeHeader();
  TableView* table = screen->tableView();
  const double tableTop = table->frame().top();
  table->setContentOffset({0, 40});
  EXPECT_DOUBLE_EQ(header->frame().top(), -20);
  EXPECT_DOUBLE_EQ(table->frame().top(), tableTop - 20);
  EXPECT_DOUBLE_EQ(screen->coinTitle()->frame().top(), header->frame().bottom());
  EXPECT_NEAR(header->title()->alpha(), 1 - 20.0 / 115, 1e-9);
  EXPECT_NEAR(header->rank()->alpha(), 20.0 / 115, 1e-9);

  table->setContentOffset({0, 60});  // another 30 points
  EXPECT_DOUBLE_EQ(header->frame().top(), -50);
  table->setContentOffset({0, 300});
  EXPECT_DOUBLE_EQ(header->frame().top(), -RankListHeader::kParallaxOffset);
  for (View* faded : {header->backImage(), static_cast<View*>(header->title()),
                      static_cast<View*>(header->content()), static_cast<View*>(header->subTitle()),
                      header->switchView()})
    EXPECT_DOUBLE_EQ(faded->alpha(), 0);
  EXPECT_DOUBLE_EQ(header->rank()->alpha(), 1);
  // The rank line sits in the band still in sight.
  EXPECT_GE(header->rank()->frame().top(), RankListHeader::kParallaxOffset);
  table->setContentOffset({0, 0});
  render("rank_list_collapsed");

  table->setContentOffset({0, -300});
  EXPECT_DOUBLE_EQ(header->frame().top(), 0);
  EXPECT_DOUBLE_EQ(header->title()->alpha(), 1);
  EXPECT_DOUBLE_EQ(header->rank()->alpha(), 0);
  EXPECT_DOUBLE_EQ(table->frame().top(), tableTop);
}
