#include <gtest/gtest.h>

#include "RoomScreensTestSupport.h"
#include "api/BoAwardModel.h"
#include "core/net/KitSettings.h"
#include "platform/SocialKit.h"
#include "platform/ui/CountdownLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "prizes/PrizeDetailsViewController.h"
#include "rooms/BoAwardHistoryViewController.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardNotOpenedHeader.h"
#include "rooms/BoAwardOpendHeader.h"
#include "rooms/BoAwardOpenedRoomViewController.h"
#include "rooms/BoAwardProgressView.h"
#include "rooms/BoAwardRoomCell.h"
#include "rooms/BoAwardRoomGridView.h"
#include "rooms/BoAwardTableViewCell.h"
#include "rooms/BoCodeListAlartView.h"
#include "rooms/BoCodeListBottomView.h"
#include "sharing/AboutShare.h"

namespace {

using RoomScreensTest = RoomScreenUiTest;
using NotOpened = BoAwardNotOpendViewController;
using Opened = BoAwardOpenedRoomViewController;

// A coin room the user joined once: the points, joins left, the counts.
TEST_F(RoomScreensTest, UnopenedCoinRoom) {
  NotOpened* room = openRoom<NotOpened>(NotOpened::kIdentifier, "PM500");
  ASSERT_NE(room, nullptr);
  BoAwardNotOpenedHeader* header = room->notOpenHeader();
  EXPECT_FALSE(header->isHidden());
  EXPECT_EQ(header->openPersonCount()->text(), "博奖房间");
  EXPECT_EQ(header->personNow()->text(), "2人参与/还差4人");
  ASSERT_NE(header->progressView(), nullptr);
  EXPECT_EQ(header->progressView()->progressLabel()->text(), "33");
  EXPECT_FALSE(room->selfDicePoint()->isHidden());
  EXPECT_EQ(room->selfDicePoint()->text(), "我摇到了: 9");
  EXPECT_TRUE(room->codeListBG()->isHidden());
  EXPECT_FALSE(room->shakeAgain()->isHidden());
  EXPECT_FALSE(room->shakeAgainLabel()->isHidden());
  EXPECT_TRUE(room->waitOpenLabel()->isHidden());
  ASSERT_EQ(room->collectionView()->cells().size(), 2);
  EXPECT_EQ(room->collectionView()->cells()[1]->userName()->text(), "摇一摇达人");
  // Four columns, each cell centred in its quarter of the grid.
  const double quarter = room->collectionView()->bounds().width() / 4;
  EXPECT_DOUBLE_EQ(room->collectionView()->cells()[1]->frame().center().x(), quarter * 1.5);
  save("unopened_coin");
}

// A paid room shows the user's codes in the bar; the bar lists them all.
TEST_F(RoomScreensTest, UnopenedPaidRoomCodes) {
  NotOpened* room = openRoom<NotOpened>(NotOpened::kIdentifier, "PM502");
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->selfDicePoint()->isHidden());
  EXPECT_FALSE(room->codeListBG()->isHidden());
  ASSERT_NE(room->codeList(), nullptr);
  EXPECT_EQ(room->codeList()->codesLabel()->text(), "1000002 ");
  save("unopened_paid");

  room->codeList()->chickList();
  advance(BoCodeListAlartView::kFadeIn);
  const auto popups = window->findChildren<BoCodeListAlartView*>();
  ASSERT_EQ(popups.size(), 1);
  EXPECT_EQ(popups[0]->codeListTextView()->text(), "1000002 ");
  save("unopened_paid_codes");
  popups[0]->dismiss();
  advance(1);
}

// Loads overlapping (appearing, then a join's reload) never add a page twice.
TEST_F(RoomScreensTest, OverlappingReloadsKeepOnePage) {
  NotOpened* room = openRoom<NotOpened>(NotOpened::kIdentifier, "PM500");
  ASSERT_NE(room, nullptr);
  room->reloadData(true);
  room->reloadData(true);
  ASSERT_TRUE(Settle::until([&] { return !room->isLoading(); }));
  EXPECT_EQ(room->currentModel()->itemLists().size(), 2);
  EXPECT_EQ(room->collectionView()->cells().size(), 2);
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
}

// No code bar timer is left once the room has gone.
TEST_F(RoomScreensTest, NoCodeBarTimerAfterTheRoomGoes) {
  auto* root = new BaseViewController;
  nav = new NavigationController(root);
  window->setRootViewController(nav);
  advance(0.1);
  auto* room =
      qobject_cast<NotOpened*>(Storyboard::instantiate("BoAwardHistory", NotOpened::kIdentifier));
  room->setPrizemessageid("PM502");
  nav->pushViewController(room, false);
  advance(0.1);
  ASSERT_TRUE(waitUntil([&] { return room->codeList() != nullptr && !room->isLoading(); }));
  QPointer<BoCodeListBottomView> bar(room->codeList());
  advance(2.5);
  const MainQueue::TaskId timer = bar->pulseTimer();
  EXPECT_TRUE(MainQueue::main().isPending(timer));
  QPointer<NotOpened> gone(room);
  nav->popViewController(false);
  advance(2.5);
  EXPECT_TRUE(gone.isNull());
  EXPECT_TRUE(bar.isNull());
  EXPECT_FALSE(MainQueue::main().isPending(timer));
}

// The header's prize button opens the prize detail as a room prize.
TEST_F(RoomScreensTest, PrizeDetailFromTheRoom) {
  NotOpened* room = openRoom<NotOpened>(NotOpened::kIdentifier, "PM500");
  ASSERT_NE(room, nullptr);
  room->notOpenHeader()->awardDetail()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.6);
  auto* detail = qobject_cast<PrizeDetailsViewController*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->prizeFromType(), 2);
  EXPECT_EQ(detail->prizeID(), "PM500");
  EXPECT_EQ(detail->exchangeID(), "PM500");
}

// A failed load keeps what the room showed and says why.
TEST_F(RoomScreensTest, FailedLoadKeepsTheRoom) {
  NotOpened* room = openRoom<NotOpened>(NotOpened::kIdentifier, "PM500");
  ASSERT_NE(room, nullptr);
  UserInfoItem::sharedUser().setSign("stale");
  room->reloadData(true);
  ASSERT_TRUE(waitUntil([&] { return !FLAlertView::alertsOnScreen().isEmpty(); }));
  EXPECT_EQ(room->currentModel()->joinnum, 2);
  EXPECT_EQ(room->collectionView()->cells().size(), 2);
  EXPECT_EQ(room->notOpenHeader()->personNow()->text(), "2人参与/还差4人");
}

// A drawn paid room the user lost: the winner's masked phone as the name,
// the winning code, the user's codes and the total.
TEST_F(RoomScreensTest, OpenedPaidRoomLost) {
  Opened* room = openRoom<Opened>(Opened::kIdentifier, "PM507");
  ASSERT_NE(room, nullptr);
  BoAwardOpendHeader* header = room->opendHeader();
  EXPECT_FALSE(header->isHidden());
  EXPECT_EQ(header->topName()->text(), "135****5000");
  EXPECT_EQ(header->bigTopName()->text(), "135****5000");
  EXPECT_EQ(header->codeLabel()->text(), "摇奖码:1000001");
  EXPECT_EQ(header->gotAwardName()->text(), "运动手环");
  EXPECT_EQ(room->winStateLabel()->text(), "未中奖");
  EXPECT_EQ(room->winStateIcon()->image().name(), "bojfj2_room_failed");
  EXPECT_TRUE(room->selfDiceCount()->isHidden());
  ASSERT_NE(room->codeList(), nullptr);
  EXPECT_EQ(room->codeList()->codesLabel()->text(), "1000002 1000004 ");
  EXPECT_EQ(room->totleCountLabel()->text(), "总参与人数:4");
  const auto cells = room->collectionView()->cells();
  ASSERT_EQ(cells.size(), 4);
  EXPECT_EQ(cells[0]->userName()->text(), "135****5000");
  EXPECT_EQ(cells[2]->userName()->text(), "");
  save("opened_paid_lost");
}

// A drawn coin room the user won; collapsing the header pops the big winner
// block in once, opening it again hides the block at once.
TEST_F(RoomScreensTest, OpenedCoinRoomWonAndCollapsingHeader) {
  Opened* room = openRoom<Opened>(Opened::kIdentifier, "PM505");
  ASSERT_NE(room, nullptr);
  BoAwardOpendHeader* header = room->opendHeader();
  EXPECT_EQ(room->winStateLabel()->text(), "已中奖");
  EXPECT_EQ(room->winStateIcon()->image().name(), "bojfj2_room_win");
  EXPECT_EQ(room->selfDiceCount()->text(), "我摇得: 13");
  EXPECT_EQ(header->codeLabel()->text(), "最大点数:13");
  EXPECT_EQ(room->collectionView()->cells()[0]->count()->text(), "13");
  save("opened_coin_won");

  BoAwardRoomGridView* grid = room->collectionView();
  grid->setContentOffset(QPointF(0, 40));
  advance(0.1);
  EXPECT_EQ(header->popCount(), 0);
  EXPECT_DOUBLE_EQ(header->gotAwardName()->alpha(), 0.5);
  grid->setContentOffset(QPointF(0, 100));
  advance(BoAwardOpendHeader::kPopDuration + 0.1);
  EXPECT_EQ(header->popCount(), 1);
  EXPECT_DOUBLE_EQ(header->bigUserInfoBG()->alpha(), 1);
  EXPECT_DOUBLE_EQ(header->smallUserInfoBG()->alpha(), 0);
  grid->setContentOffset(QPointF(0, 120));
  advance(0.4);
  EXPECT_EQ(header->popCount(), 1);
  save("opened_coin_collapsed");
  // Pulled down past the top (the grid bounces), the header opens again.
  grid->setContentOffset(QPointF(0, -80));
  advance(0.05);
  EXPECT_DOUBLE_EQ(header->bigUserInfoBG()->alpha(), 0);
  EXPECT_DOUBLE_EQ(header->gotAwardName()->alpha(), 1);
}

// The unopened header: collapsed, all but the title and the share have faded.
TEST_F(RoomScreensTest, UnopenedHeaderCollapses) {
  NotOpened* room = openRoom<NotOpened>(NotOpened::kIdentifier, "PM500");
  ASSERT_NE(room, nullptr);
  room->collectionView()->setContentOffset(QPointF(0, 400));
  advance(0.1);
  BoAwardNotOpenedHeader* header = room->notOpenHeader();
  EXPECT_DOUBLE_EQ(header->frame().y(), -BoAwardNotOpenedHeader::kParallaxOffset);
  for (View* v :
       {static_cast<View*>(header->openTimeCounter()), static_cast<View*>(header->personNow()),
        static_cast<View*>(header->awardDetail()), static_cast<View*>(header->progressView())})
    EXPECT_DOUBLE_EQ(v->alpha(), 0);
  EXPECT_DOUBLE_EQ(header->openPersonCount()->frame().y(), BoAwardNotOpenedHeader::kTopSpaceTarget);
}

}  // namespace

namespace {

// Records the posts the room's share hands the social kit.
class PostRecordingKit : public SocialKit {
 public:
  bool isQQInstalled() const override { return false; }
  void login(SocialPlatform, QObject*, Completion completion) override {
    answerNotAvailable(std::move(completion));
  }
  std::optional<SocialAccount> account(SocialPlatform) const override { return std::nullopt; }
  void post(const SocialPost& post, QObject*, Completion completion) override {
    posts << post;
    MainQueue::main().post([completion = std::move(completion)] {
      completion(SocialResponse{kSuccessCode, QString()});
    });
  }
  QList<SocialPost> posts;
};

// The share goes to the WeChat timeline only, with the room's prize and the
// download address of the settings, titled "蕨光灯", without a picture.
TEST_F(RoomScreensTest, ShareToTheWeChatTimeline) {
  auto kit = std::make_shared<PostRecordingKit>();
  SocialKit::setShared(kit);
  const KitSettings saved = KitSettings::shared();
  KitSettings settings = saved;
  settings.downloadSite = "http://download.example/app";
  KitSettings::setShared(settings);
  NotOpened* room = openRoom<NotOpened>(NotOpened::kIdentifier, "PM501");
  ASSERT_NE(room, nullptr);
  room->notOpenHeader()->weichatInvite()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.5);
  ASSERT_EQ(kit->posts.size(), 1);
  const SocialPost& post = kit->posts.first();
  EXPECT_EQ(post.platforms, QStringList{AboutShare::getplatformByCustomName("weiChatTimeLine")});
  EXPECT_EQ(post.title, "蕨光灯");
  EXPECT_EQ(post.text, NotOpened::shareText("55寸液晶电视", "http://download.example/app"));
  EXPECT_EQ(post.url, "http://download.example/app");
  EXPECT_TRUE(post.image.isNull());
  SocialKit::setShared(nullptr);
  KitSettings::setShared(saved);
}

}  // namespace
