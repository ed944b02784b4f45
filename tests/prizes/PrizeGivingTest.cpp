#include <gtest/gtest.h>

#include "PoolTestSupport.h"
#include "community/CommunityScreens.h"
#include "community/FLPeopleCell.h"
#include "community/FLPeoplePickerViewController.h"
#include "community/MyFriendsViewController.h"
#include "platform/ContactsSource.h"
#include "platform/ui/Gesture.h"
#include "prizes/PrizeNotConvertedTableViewCell.h"
#include "prizes/PrizeNotExchangedBottomView.h"

// Giving a held prize, from the prize pool's row and from the detail's bar,
// through the friends screen of the community area to the sandbox.
namespace {

const QString kGivePath = "/wlp/alipay/give.do";

class PrizeGivingTest : public PoolUiTest {
 protected:
  void SetUp() override {
    PoolUiTest::SetUp();
    if (HasFatalFailure()) return;
    CommunityScreens::registerScreens();
    // The second sample account's phone, stored with dashes.
    ContactsSource::setShared(std::make_shared<FixedContactsSource>(
        QList<Contact>{Contact("李", "小明", "李小明", {"139-0013-9000"})}));
  }
  void TearDown() override {
    ContactsSource::setShared(nullptr);
    PoolUiTest::TearDown();
  }

  // The friends screen on top, in its give mode for `exchangeID`.
  MyFriendsViewController* friendsOnTop(const QString& exchangeID, const QString& name) {
    auto* friends = qobject_cast<MyFriendsViewController*>(nav->topViewController());
    EXPECT_NE(friends, nullptr);
    if (!friends) return nullptr;
    EXPECT_EQ(friends->title(), "转赠给好友");
    FLPeoplePickerViewController* list = friends->peopleVC();
    EXPECT_EQ(list->statusPicker(), 1);
    EXPECT_EQ(list->prizeInfo().value("id").toString(), exchangeID);
    EXPECT_EQ(list->infoLabel()->text(), "即将赠送的奖品是：" + name);
    return friends;
  }
  // Taps the contact's button and the confirmation's button at their points.
  void giveToTheContact(MyFriendsViewController* friends) {
    FLPeoplePickerViewController* list = friends->peopleVC();
    ASSERT_TRUE(waitUntil([&] { return list->partitionedContacts().size() == 1; }));
    settle();
    auto* cell = dynamic_cast<FLPeopleCell*>(list->tableView()->cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    ASSERT_FALSE(cell->btn()->isHidden());
    ASSERT_TRUE(Touch::tap(cell->btn()));
    ASSERT_TRUE(waitForAlert());
    EXPECT_TRUE(alertText().contains("13900139000") || alertText().contains("139-0013-9000"))
        << alertText().toStdString();
    ASSERT_TRUE(Touch::tap(newestAlert()->buttons().first()));
    advance(2.1);  // the gift leaves 2 s after the confirmation
    ASSERT_TRUE(waitForRequests(kGivePath, 1));
  }
};

}  // namespace

// From the pool's row: the friends screen in its give mode with that prize;
// the gift reaches the sandbox, the pool comes back without the prize.
TEST_F(PrizeGivingTest, FromThePoolRowToTheSandbox) {
  openNav("PrizePool", "PrizePoolNav");
  auto* pool = qobject_cast<PrizePoolViewController*>(nav->topViewController());
  ASSERT_NE(pool, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !pool->rows().isEmpty(); }));
  settle();
  const UserPrizeOtherItem first = pool->rows().first();
  ASSERT_FALSE(first.exchangeid().isEmpty());
  auto* row =
      dynamic_cast<PrizeNotConvertedTableViewCell*>(pool->viewTableView()->cellForRow({0, 0}));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(Touch::tap(row->givingBtn()));
  advance(0.6);
  MyFriendsViewController* friends = friendsOnTop(first.exchangeid(), first.name());
  ASSERT_NE(friends, nullptr);
  save("giving_friends_from_pool");

  giveToTheContact(friends);
  const QVariantMap form = formsTo(kGivePath).last();
  EXPECT_EQ(form.value("exchangeId"), first.exchangeid());
  EXPECT_EQ(form.value("phone"), "13900139000");
  // Back on the pool, which reloads without the given prize.
  ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == pool; }));
  ASSERT_TRUE(waitUntil([&] {
    for (const UserPrizeOtherItem& item : pool->rows())
      if (item.exchangeid() == first.exchangeid()) return false;
    return !pool->rows().isEmpty();
  }));
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
}

// From the detail's bar: the same screen and mode; a prize given once is
// refused the second time and the friends screen stays.
TEST_F(PrizeGivingTest, FromTheDetailBarAndNotTwice) {
  PrizeDetailsViewController* detail = openDetail(1, 4, "", "EX10003");
  ASSERT_TRUE(detail->prizeInfo());
  auto* bar = dynamic_cast<PrizeNotExchangedBottomView*>(detail->bottomBar());
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(Touch::tap(bar->givingBtn()));
  advance(0.6);
  MyFriendsViewController* friends = friendsOnTop("EX10003", detail->prizeInfo()->name());
  ASSERT_NE(friends, nullptr);
  save("giving_friends_from_detail");
  giveToTheContact(friends);
  EXPECT_EQ(formsTo(kGivePath).last().value("exchangeId"), "EX10003");
  ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == detail; }));
  settle();

  // The sandbox no longer holds it for this user: a second gift is refused.
  ASSERT_TRUE(Touch::tap(bar->givingBtn()));
  advance(0.6);
  friends = friendsOnTop("EX10003", detail->prizeInfo()->name());
  ASSERT_NE(friends, nullptr);
  giveToTheContact(friends);
  ASSERT_TRUE(waitUntil([&] { return alertText() == "该奖品已赠送"; }));
  EXPECT_EQ(nav->topViewController(), friends);
}
