/*
 * Tests the paged prize lists of UserPrizeModel against the prize sandbox. It covers the paging
 * rule step by step, failures that keep the list, overlapping loads, per-list decryption and
 * caching, and the UserPrizeItemModelBase container on its own. Answer records what a
 * PrizeListBlock received and how often it was called. load runs one query for the unexchanged
 * list and waits only when the block has not been called yet.
 */
#include <gtest/gtest.h>

#include "PrizeTestSupport.h"
#include "api/PrizeRecords.h"
#include "api/UserPrizeAPI.h"
#include "api/UserPrizeModel.h"
#include "core/net/FLEncrypt.h"

namespace {

using List = std::shared_ptr<UserPrizeItemModelBase>;

struct Answer {
  List list;
  QString msg;
  bool ok = false;
  ResultStatus status = ResultStatus::Failed;
  int calls = 0;
  UserPrizeModel::PrizeListBlock block() {
    return [this](const List& l, const QString& m, ResultStatus s) {
      list = l;
      msg = m;
      // ResultStatus converts to bool for ok and is also kept whole for is() checks.
      ok = s;
      status = s;
      ++calls;
    };
  }
};

class PagedListTest : public PrizeSandboxTest {
 protected:
  const QString kPath = "/wlp/mouserprize_618/queryUnExchangePrize.do";
  Answer load(bool reset) {
    Answer a;
    UserPrizeModel::shareModel().queryUnExchangePrize(reset, "kUnExchange", a.block());
    // Refusals answer before the call returns, so the wait only happens when a request is in
    // flight.
    if (a.calls == 0) {
      EXPECT_TRUE(waitFor(a.calls));
    }
    return a;
  }
};

// The sample user holds 11 unexchanged prizes: pages of 4, 4 and 3.
TEST_F(PagedListTest, PagingRuleStepByStep) {
  struct Step {
    const char* what;
    bool reset;
    bool ok;
    QString msg;  // empty: the server's
    int records;
    qint64 currentPage;
    qint64 totalPage;
    bool sendsRequest;
  };
  // Tracing the steps: "more" before any load is refused without a request. A reset loads page 0
  // with 4 records out of 3 pages. Each further load appends a page and moves currentPage up by
  // one. Past page 2 the request is refused locally and the list is left as it is. A new reset
  // drops back to 4 records at page 0.
  const QList<Step> steps{
      {"more before any load", false, false, "没有更多了!", 0, 0, 0, false},
      {"first page", true, true, "", 4, 0, 3, true},
      {"next page", false, true, "", 8, 1, 3, true},
      {"last page", false, true, "", 12, 2, 3, true},
      {"past the last page", false, false, "没有更多了!", 12, 2, 3, false},
      {"reset", true, true, "", 4, 0, 3, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Comparing request counts before and after tells whether the step reached the server.
    const int before = requestsTo(kPath);
    Answer synchronous;
    UserPrizeModel::shareModel().queryUnExchangePrize(step.reset, "kUnExchange",
                                                      synchronous.block());
    // Answers without a request come before the call returns.
    EXPECT_EQ(synchronous.calls, step.sendsRequest ? 0 : 1);
    if (step.sendsRequest) {
      ASSERT_TRUE(waitFor(synchronous.calls));
    }
    EXPECT_EQ(synchronous.calls, 1);
    EXPECT_EQ(synchronous.ok, step.ok);
    if (!step.msg.isEmpty()) {
      EXPECT_EQ(synchronous.msg, step.msg);
    }
    EXPECT_EQ(synchronous.list->datasList().size(), step.records);
    EXPECT_EQ(synchronous.list->currentPage(), step.currentPage);
    EXPECT_EQ(synchronous.list->totalPage(), step.totalPage);
    EXPECT_EQ(requestsTo(kPath) - before, step.sendsRequest ? 1 : 0);
  }
  // After the last reset, one more page gives 8 items; index 4 is the first item of the second
  // page.
  const auto prizes = load(false).list->items<UserPrizeOtherItem>();
  ASSERT_EQ(prizes.size(), 8);
  EXPECT_EQ(prizes[0].exchangeid(), "EX10001");
  EXPECT_EQ(prizes[4].exchangeid(), "EX10005");
  EXPECT_EQ(prizes[0].name(), "小米充电宝");
}

// Failed replies keep the list and its counters, even when a reset was asked.
TEST_F(PagedListTest, FailuresKeepTheList) {
  // Two pages are loaded first, so the list holds 8 items at page 1, the state each failure must
  // leave unchanged.
  ASSERT_TRUE(load(true).ok);
  ASSERT_TRUE(load(false).ok);
  struct Case {
    const char* what;
    HttpResponse reply;
  };
  const QList<Case> cases{
      {"failed status", SandboxServer::failure("系统繁忙")},
      {"server error", HttpResponse{500, "text/plain", "oops"}},
      {"not a dictionary", SandboxServer::json(QVariantList{1, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scripted reply answers every request to kPath until clearScripts.
    server->script(kPath, c.reply);
    for (bool reset : {true, false}) {
      const Answer a = load(reset);
      EXPECT_FALSE(a.ok);
      EXPECT_EQ(a.list->datasList().size(), 8);
      EXPECT_EQ(a.list->currentPage(), 1);
    }
    server->clearScripts();
  }
  // Once the scripts are cleared, the next page follows the kept page 1 and brings the list to 12.
  const Answer fine = load(false);
  EXPECT_TRUE(fine.ok);
  EXPECT_EQ(fine.list->datasList().size(), 12);
}

TEST_F(PagedListTest, ConcurrentLoadsTakeEachPageOnce) {
  ASSERT_TRUE(load(true).ok);

  // Two loads of the next page at once: the second is refused at once.
  Answer first, second;
  UserPrizeModel::shareModel().queryUnExchangePrize(false, "kUnExchange", first.block());
  // The first load is still in flight, so this one is answered synchronously with AlreadyLoading.
  UserPrizeModel::shareModel().queryUnExchangePrize(false, "kUnExchange", second.block());
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(second.status.is(ResultStatus::AlreadyLoading));
  ASSERT_TRUE(waitFor(first.calls));
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(first.list->datasList().size(), 8);

  // A reload while the next page is on its way: the late page is dropped.
  Answer more, reload;
  UserPrizeModel::shareModel().queryUnExchangePrize(false, "kUnExchange", more.block());
  // The reload takes over: the page-1 load ends as Superseded and the list holds only the fresh
  // page 0.
  UserPrizeModel::shareModel().queryUnExchangePrize(true, "kUnExchange", reload.block());
  ASSERT_TRUE(waitUntil([&] { return more.calls == 1 && reload.calls == 1; }));
  EXPECT_TRUE(more.status.is(ResultStatus::Superseded));
  EXPECT_TRUE(reload.ok);
  EXPECT_EQ(reload.list->datasList().size(), 4);
  EXPECT_EQ(reload.list->currentPage(), 0);
}

TEST_F(PagedListTest, ListsDecryptTheirItemsAndKeepApart) {
  struct Case {
    const char* key;
    std::function<void(Answer&)> call;
    int records;
    QString firstId;
    QString firstCode;
  };
  auto& model = UserPrizeModel::shareModel();
  // Each list is loaded under its own cache key; only the exchanged prizes carry an exchange code
  // here.
  const QList<Case> cases{
      {"kExchanged",
       [&](Answer& a) { model.getOthersPrizePoolWithType("2", true, "kExchanged", a.block()); }, 4,
       "EX10012", "FL880000"},
      {"kExpired", [&](Answer& a) { model.OutTime(true, "kExpired", a.block()); }, 4, "EX10017",
       ""},
      {"kMyTrade", [&](Answer& a) { model.getTradeList(true, "kMyTrade", a.block()); }, 4,
       "EX10020", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Answer a;
    c.call(a);
    ASSERT_TRUE(waitFor(a.calls));
    ASSERT_TRUE(a.ok) << a.msg.toStdString();
    const auto prizes = a.list->items<UserPrizeOtherItem>();
    ASSERT_EQ(prizes.size(), c.records);
    EXPECT_EQ(prizes[0].exchangeid(), c.firstId);
    EXPECT_EQ(prizes[0].exchangecode(), c.firstCode);
    EXPECT_TRUE(prizes[0].imgpath().startsWith(server->baseURL()));
    // The cache key returns the very shared_ptr the block received, which shows the lists are kept
    // apart.
    EXPECT_EQ(FLLocalCache::notCreateGetDataWithKey(c.key), a.list);
  }
  // The trade list asks the deal module with the page under "pages".
  const HttpRequest& trade = server->received().last();
  EXPECT_EQ(trade.path, "/wlp/modeal_618/queryPrizeList.do");
  EXPECT_EQ(trade.params.value("pages"), "0");
  EXPECT_EQ(trade.params.value("priceOrder"), "1");
}

// The container on its own: decryption of the listed fields, missing data,
// a class that is not a record.
TEST(UserPrizeItemModelBase, TakesPagesIn) {
  // exchangeid is given encrypted with this key and comes out decrypted, while imgpath holds plain
  // text and is kept as it came.
  const QString key = "abcdefgh";
  const QString id = *FLEncrypt::desEncrypt("EX1", key);
  const QVariantMap reply{
      {"currpage", "2"},
      {"totalpages", 5},
      {"data",
       QVariantList{QVariantMap{{"exchangeid", id}, {"imgpath", "not-cipher"}, {"name", "奖品"}}}}};
  UserPrizeItemModelBase list;
  list.setDesKey(key);
  list.initWithDic(reply, UserPrizeItemModelBase::itemClass<UserPrizeOtherItem>());
  ASSERT_EQ(list.datasList().size(), 1);
  const UserPrizeOtherItem item = list.items<UserPrizeOtherItem>().first();
  EXPECT_EQ(item.exchangeid(), "EX1");
  EXPECT_EQ(item.imgpath(), "not-cipher");
  EXPECT_FALSE(item.isSet("payid"));
  EXPECT_EQ(list.currentPage(), 2);
  EXPECT_EQ(list.totalPage(), 5);

  // An empty item class leaves the held list as it was and updates only the counters.
  list.initWithDic(reply, {});  // not a record class: counters only
  EXPECT_EQ(list.datasList().size(), 1);
  // With reset set, the next reply replaces the list: a reply without "data" leaves it empty, the
  // flag is cleared, and the missing totalpages reads as 0.
  list.setReset(true);
  list.initWithDic(QVariantMap{{"currpage", 0}},
                   UserPrizeItemModelBase::itemClass<UserPrizeOtherItem>());
  EXPECT_TRUE(list.datasList().isEmpty());
  EXPECT_FALSE(list.reset());
  EXPECT_EQ(list.totalPage(), 0);
}

}  // namespace
