/*
 * Covers the task list and reward collection of TaskModel, and the news and game lists that serve
 * signed-out users. Whether the offer-wall task appears follows m_iospointswall on the client's
 * feature switches, which each case installs through FLClient. Task ids are decrypted and given an
 * icon chosen by id; ids or fields that do not decrypt are kept as received. Replies come from the
 * sandbox defaults or from scripted refusals.
 */
#include <gtest/gtest.h>

#include "WalletTestSupport.h"
#include "api/AboutUsModel.h"
#include "api/GameCenterModel.h"
#include "api/TaskModel.h"
#include "core/model/FLClient.h"

namespace {

// Fixes the offer-wall switch. Its getInitData does nothing, so no fetch can change the value the
// test set.
class FixedSwitches : public ClientFeatureSwitches {
 public:
  explicit FixedSwitches(bool offerWall) { m_iospointswall = offerWall; }
  void getInitData() override {}
};

class TaskModelTest : public WalletSandboxTest {
 protected:
  void TearDown() override {
    // Removes the switches so the next test starts with none installed.
    FLClient::currentClient().setClientFunctionState(nullptr);
    WalletSandboxTest::TearDown();
  }
  struct Tasks {
    std::optional<QList<TaskModelItem>> list;
    QString msg;
    int calls = 0;
  };
  // Waits for getTasks and returns what it reported. The list is set only when the status is a
  // success, so nullopt marks a failure. EXPECT is used rather than ASSERT because gtest's ASSERT
  // macros can only be used in functions that return void.
  Tasks fetch() {
    Tasks out;
    TaskModel::getTasks([&](const QList<TaskModelItem>& l, const QString& m, ResultStatus k) {
      out.list = k ? std::optional(l) : std::nullopt;
      out.msg = m;
      ++out.calls;
    });
    EXPECT_TRUE(waitFor(out.calls));
    return out;
  }
};

// Task 20141110005 is listed only when the switch is on; no switches at all counts as off.
TEST_F(TaskModelTest, OfferWallTaskFollowsTheServerSwitch) {
  const struct {
    const char* name;
    std::shared_ptr<ClientFeatureSwitches> switches;
    QStringList ids;
  } cases[] = {
      {"switch off",
       std::make_shared<FixedSwitches>(false),
       {"20141110001", "20141110002", "20141110003", "20141110004", "20141110006"}},
      {"no switches yet",
       nullptr,
       {"20141110001", "20141110002", "20141110003", "20141110004", "20141110006"}},
      {"switch on",
       std::make_shared<FixedSwitches>(true),
       {"20141110001", "20141110002", "20141110003", "20141110004", "20141110005", "20141110006"}},
  };
  for (const auto& c : cases) {
    FLClient::currentClient().setClientFunctionState(c.switches);
    const Tasks t = fetch();
    ASSERT_TRUE(t.list) << c.name;
    QStringList ids, icons;
    for (const TaskModelItem& task : *t.list) {
      ids << task.tasklistid();
      icons << task.taskIcon();
    }
    EXPECT_EQ(ids, c.ids) << c.name;
    EXPECT_EQ(icons.first(), "rw_shake");
    EXPECT_EQ(icons.last(), "rw_dice");
  }
}

// The icon follows from the id: 20141110004 gives "rw_persion_", while an id with no icon of its
// own leaves taskIcon unset.
TEST_F(TaskModelTest, TaskIconsAndUndecryptableIds) {
  EXPECT_EQ(TaskModelItem::initWithDataDic(QVariantMap{{"tasklistid", "20141110004"}}).taskIcon(),
            "rw_persion_");
  EXPECT_FALSE(
      TaskModelItem::initWithDataDic(QVariantMap{{"tasklistid", "20990101001"}}).isSet("taskIcon"));

  // An id that does not decrypt is kept as sent, with no icon.
  server().script("/wlp/mousercenter_618/queryTaskList.do",
                  SandboxServer::success(QVariantList{
                      QVariantMap{{"tasklistid", "not-a-cipher"}, {"name", "新任务"}}}));
  const Tasks t = fetch();
  ASSERT_TRUE(t.list);
  ASSERT_EQ(t.list->size(), 1);
  EXPECT_EQ(t.list->first().tasklistid(), "not-a-cipher");
  EXPECT_FALSE(t.list->first().isSet("taskIcon"));

  // A success with no data is an empty list, not a failure.
  server().script("/wlp/mousercenter_618/queryTaskList.do", SandboxServer::success(QVariant()));
  const Tasks none = fetch();
  ASSERT_TRUE(none.list);  // an empty list, not a failure
  EXPECT_TRUE(none.list->isEmpty());
}

// The same task collected twice succeeds only the first time, with "+10摇币" as data. Task
// 20141110001 is refused as unfinished, so allpoints rises by exactly 10.
TEST_F(TaskModelTest, CollectingARewardOnce) {
  const qint64 before = account().value("allpoints").toLongLong();
  const struct {
    const char* id;
    bool ok;
    const char* msg;
  } steps[] = {{"20141110002", true, "领取成功"},
               {"20141110002", false, "奖励已领取"},
               {"20141110001", false, "任务还未完成"}};
  for (const auto& s : steps) {
    ModelOutcome out;
    TaskModel::getTaskAward(s.id, out.block());
    ASSERT_TRUE(waitFor(out.calls)) << s.id;
    EXPECT_EQ(out.ok, s.ok) << s.id;
    EXPECT_EQ(out.msg, QString::fromUtf8(s.msg)) << s.id;
    EXPECT_EQ(out.as<QString>(), s.ok ? QStringLiteral("+10摇币") : QString()) << s.id;
  }
  EXPECT_EQ(account().value("allpoints").toLongLong(), before + 10);
  const Tasks t = fetch();
  // Index 1 holds 20141110002 in the default list, now marked finished.
  EXPECT_EQ(t.list->at(1).isfinish(), "1");

  signInElsewhere();
  const Tasks stale = fetch();
  EXPECT_FALSE(stale.list);
  EXPECT_EQ(stale.msg, kSandboxSignedElsewhereText);
}

TEST_F(TaskModelTest, NewsAndGameListsWithoutCredentials) {
  UserInfoItem::sharedUser().setSign(QVariant());  // both serve signed-out users
  ModelOutcome news;
  AboutUsModel::getBigThings("2014", 1, news.block());
  ASSERT_TRUE(waitFor(news.calls));
  ASSERT_TRUE(news.ok);
  const auto& page = news.as<AboutUsBigThingsPage>();
  // Pages count from 0: page 0 holds 5 of 2014's 7 items, so page 1 holds the other 2.
  ASSERT_EQ(page.items.size(), 2);  // 7 items of 2014, 5 a page
  EXPECT_EQ(page.items.first().issuetime(), "2014-03-12");
  EXPECT_EQ(page.currpage, 1);
  const QVariantMap newsForm = lastForm("/wlp/molive_618/newsList.do");
  EXPECT_EQ(newsForm.value("year"), "2014");
  EXPECT_EQ(newsForm.value("currpage"), "1");

  ModelOutcome games;
  GameCenterModel::getDataFromServes(games.block());
  ASSERT_TRUE(waitFor(games.calls));
  ASSERT_TRUE(games.ok);
  EXPECT_EQ(lastForm("/wlp/molive_618/gameList.do").value("type"), "2");
  const auto& list = games.as<GameCenterModel>();
  ASSERT_EQ(list.itemList().size(), 3);
  EXPECT_EQ(list.itemList().first().title(), "开心消消乐园");
  EXPECT_TRUE(list.itemList().first().logo().endsWith("/images/game_logo_1.svg"));
  EXPECT_TRUE(list.itemList().first().bannerpic().startsWith("http://"));

  // Fields that do not decrypt stay as received; no "data" gives no games.
  const GameCenterModel odd = GameCenterModel::initWithDic(
      QVariantMap{{"data", QVariantList{QVariantMap{{"logo", "plain"}, {"title", "X"}}}}});
  EXPECT_EQ(odd.itemList().first().logo(), "plain");
  EXPECT_TRUE(GameCenterModel::initWithDic(QVariantMap{}).itemList().isEmpty());

  const struct {
    const char* path;
    std::function<void(ModelOutcome::Block)> call;
  } failures[] = {
      {"/wlp/molive_618/newsList.do",
       [](ModelOutcome::Block b) { AboutUsModel::getBigThings("2014", 0, std::move(b)); }},
      {"/wlp/molive_618/gameList.do",
       [](ModelOutcome::Block b) { GameCenterModel::getDataFromServes(std::move(b)); }},
  };
  // A server refusal on either list gives no data and passes the server's msg on unchanged.
  for (const auto& f : failures) {
    server().script(f.path, SandboxServer::failure("服务器维护中"));
    ModelOutcome out;
    f.call(out.block());
    ASSERT_TRUE(waitFor(out.calls)) << f.path;
    EXPECT_FALSE(out.ok);
    EXPECT_FALSE(out.hasData());
    EXPECT_EQ(out.msg, "服务器维护中");
  }
}

// Null blocks must not be called, but the requests still go out: the award call for 20141110003
// reaches getTaskPoints.do exactly once.
TEST_F(TaskModelTest, EmptyBlocksAreNeverCalled) {
  TaskModel::getTasks(nullptr);
  TaskModel::getTaskAward("20141110003", nullptr);
  AboutUsModel::getBigThings("2013", 0, nullptr);
  GameCenterModel::getDataFromServes(nullptr);
  settle("/wlp/molive_618/gameList.do");
  EXPECT_EQ(requestsTo("/wlp/mousercenter_618/getTaskPoints.do"), 1);
}

}  // namespace
