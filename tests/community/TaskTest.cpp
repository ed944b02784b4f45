/*
 * Tests for the task list screen and its cells. TaskStateTest checks the button title, colour and
 * enabled flag for each isfinish value and task id, both from the static buttonState and on a
 * filled cell, and TaskJumpTest checks the static jumpFor table. The TaskTest fixture opens a
 * TaskViewController and waits for its task list. It counts user-info-changed notifications and
 * records the userInfo of each change-to-menu notification through a private observer, which
 * TearDown removes. The screen tests then select rows and check the alert, the row state, those
 * counts and how many award requests were sent.
 */
#include <gtest/gtest.h>

#include "CommunityTestSupport.h"
#include "community/TaskTableViewCell.h"
#include "community/TaskViewController.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"

namespace {

// Server path of a claim; tests count requests to it and script its replies.
const QString kAwardPath = "/wlp/mousercenter_618/getTaskPoints.do";

class TaskTest : public CommunityScreenTest {
 protected:
  void SetUp() override {
    CommunityScreenTest::SetUp();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The observer object is only a key, so TearDown can remove both observers with one call.
    center.addObserver(&observer, kFLNotificationForUserInfoChanged,
                       [this](const Notification&) { ++userInfoChanged; });
    center.addObserver(&observer, kFLNotificationChangeToMenu,
                       [this](const Notification& n) { jumps << n.userInfo; });
  }
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObserver(&observer);
    closeAlerts();
    CommunityScreenTest::TearDown();
  }
  TaskViewController* open() {
    auto* screen = show(new TaskViewController);
    // EXPECT rather than ASSERT, so a timeout still returns the screen and the test's own checks
    // fail instead.
    EXPECT_TRUE(until([&] { return screen->tasksList().has_value(); }));
    return screen;
  }
  // Linear search by tasklistid. It gives -1 when the id is absent, which callers reject with
  // ASSERT_GE before using the row.
  static int rowOf(TaskViewController* screen, const QString& id) {
    for (int i = 0; i < screen->tasksList()->size(); ++i)
      if (screen->tasksList()->at(i).tasklistid() == id) return i;
    return -1;
  }

  QObject observer;
  int userInfoChanged = 0;
  QList<QVariantMap> jumps;
};

// Fixed counts 3 and 10, which the open-task case expects to read back as "3/10次".
TaskModelItem task(const QString& id, const QString& state) {
  TaskModelItem t = TaskModelItem::initWithDataDic(QVariantMap{
      {"tasklistid", id}, {"isfinish", state}, {"shakenum", "3"}, {"dayshakenum", "10"}});
  return t;
}

}  // namespace

// State "1" is claimed and disabled, "2" is claimable, and "3" is open, with a title that depends
// on the task id. The unknown state "9" gives an empty title, a default QColor and an enabled
// button.
TEST(TaskStateTest, ButtonFollowsTheState) {
  const struct {
    const char* id;
    const char* state;
    QString title;
    QColor color;
    bool enabled;
  } cases[] = {
      {"20141110003", "1", "已领取", UIColorHexBinary::taskClaimedTitleColor(), false},
      {"20141110003", "2", "领取", UIColorHexBinary::taskReadyTitleColor(), true},
      {"20141110001", "3", "3/10次", UIColorHexBinary::taskOpenTitleColor(), true},
      {"20141110002", "3", "去完成", UIColorHexBinary::taskOpenTitleColor(), true},
      {"20141110002", "9", "", QColor(), true},
  };
  // Running the claimed, disabled case first proves that fill resets the enabled flag and title a
  // previous task left behind.
  TaskTableViewCell cell;  // one cell reused for every state
  for (const auto& c : cases) {
    const TaskModelItem t = task(c.id, c.state);
    // The static state and the filled cell are checked against the same row, so the two cannot
    // drift apart.
    const auto s = TaskTableViewCell::buttonState(t);
    EXPECT_EQ(s.title, c.title) << c.state;
    EXPECT_EQ(s.titleColor, c.color) << c.state;
    EXPECT_EQ(s.enabled, c.enabled) << c.state;
    cell.fill(t);
    EXPECT_EQ(cell.taskButton()->title(), c.title);
    EXPECT_EQ(cell.taskButton()->isEnabled(), c.enabled);
  }
}

TEST(TaskJumpTest, KnownTasksJumpToTheirEntries) {
  EXPECT_EQ(TaskViewController::jumpFor("20141110006")->storyboardID, "BoAwardNav");
  EXPECT_EQ(TaskViewController::jumpFor("20141110006")->menuGroup, 0);
  EXPECT_EQ(TaskViewController::jumpFor("20141110005")->storyboardID, "WPIntegralWallNav");
  EXPECT_EQ(TaskViewController::jumpFor("20141110005")->menuGroup, 1);
  // An id with no entry gives no jump, whether or not it is a listed task.
  EXPECT_FALSE(TaskViewController::jumpFor("20141110002"));
  EXPECT_FALSE(TaskViewController::jumpFor("20990101001"));
}

// Claiming a done task: the reward message, the row turns "已领取" and
// disabled, and the user's record is re-read once.
TEST_F(TaskTest, ClaimingADoneTask) {
  TaskViewController* screen = open();
  render("tasks");
  const int row = rowOf(screen, "20141110003");
  ASSERT_GE(row, 0);
  screen->selectedTask(row);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "恭喜你成功获取到\n+50摇币");
  // After a successful claim the model row itself reads "1", not only the cell.
  EXPECT_EQ(screen->tasksList()->at(row).isfinish(), "1");
  EXPECT_EQ(userInfoChanged, 1);
  // Rows live in section 0, so the table index is {0, row}.
  auto* cell = dynamic_cast<TaskTableViewCell*>(screen->tableView()->cellForRow({0, row}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->taskButton()->title(), "已领取");
  EXPECT_FALSE(cell->taskButton()->isEnabled());
  closeAlerts();

  // A claimed task's button does nothing.
  screen->selectedTask(row);
  // Waits for one award request in total; a second request from the claimed row would make the
  // count 2.
  settle(kAwardPath, 1);
  EXPECT_EQ(requestsTo(kAwardPath), 1);
}

// A refused claim shows the server's message and keeps the task claimable.
TEST_F(TaskTest, RefusedClaimKeepsTheTask) {
  TaskViewController* screen = open();
  const int row = rowOf(screen, "20141110002");
  // Scripted before selecting, so the first claim request gets the failure.
  server().script(kAwardPath, SandboxServer::failure("任务还未完成"));
  screen->selectedTask(row);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "任务还未完成");
  // The row stays at "2" and user info is not re-read, so the task can still be claimed later.
  EXPECT_EQ(screen->tasksList()->at(row).isfinish(), "2");
  EXPECT_EQ(userInfoChanged, 0);
}

// An open task jumps to its entry; one without a target does nothing.
TEST_F(TaskTest, OpenTasksJumpThroughTheMenu) {
  TaskViewController* screen = open();
  screen->selectedTask(rowOf(screen, "20141110006"));
  ASSERT_EQ(jumps.size(), 1);
  EXPECT_EQ(jumps[0].value(FLUserInfoKeys::kMenuStoryboardid).toString(), "BoAwardNav");
  EXPECT_EQ(jumps[0].value(FLUserInfoKeys::kMenuTypeIdentify).toInt(), 0);
  screen->selectedTask(rowOf(screen, "20141110001"));
  ASSERT_EQ(jumps.size(), 2);
  EXPECT_EQ(jumps[1].value(FLUserInfoKeys::kMenuStoryboardid).toString(), "HomeADListNav");
  // An out-of-range row is ignored rather than crashing or jumping.
  screen->selectedTask(99);  // no such row
  EXPECT_EQ(jumps.size(), 2);
}
