/*
 * Tests BoAwardModel against the sandbox server of PrizeSandboxTest: the lobby's image type by
 * screen height and its decrypted room list, joining rooms and the join limits, paging through a
 * room's entries, history paging with the cache and with overlapping loads, shakes and failures.
 * Every model call completes asynchronously; the fixture's join and history helpers start a call,
 * wait until its completion has run, and return what it delivered. The last tests work on records
 * alone, with no server: fields decrypting as they are filled, and the leading-integer reading of
 * reply values.
 */
#include <gtest/gtest.h>

#include "PrizeTestSupport.h"
#include "api/BoAwardAPI.h"
#include "api/BoAwardModel.h"
#include "core/net/FLEncrypt.h"
#include "platform/MainScreen.h"
#include "server/SandboxRooms.h"

namespace {

using History = std::shared_ptr<BoAwardHistoryModel>;

class BoAwardModelTest : public PrizeSandboxTest {
 protected:
  // The shared model, so history pages loaded by one call are still there for the next within a
  // test, as the paging steps rely on.
  BoAwardModel& model = BoAwardModel::shareModel();

  struct Join {
    // ResultStatus converts to bool; the data is copied only when it converts to true.
    std::optional<BoAwardShakeResult> data;  // set only on success
    QString msg;
    int calls = 0;
  };
  // The completion writes into the local `j` through its reference; waitFor returns once it has
  // run, and the filled copy is returned.
  Join join(const QString& room) {
    Join j;
    model.getBoAwardShakeGoRoom(
        room, [&j](const BoAwardShakeResult& d, const QString& m, ResultStatus status) {
          if (status) j.data = d;
          j.msg = m;
          ++j.calls;
        });
    EXPECT_TRUE(waitFor(j.calls));
    return j;
  }

  struct HistoryAnswer {
    History history;
    QString msg;
    bool ok = false;
    int calls = 0;
  };
  // The cache key is built from the type, so each history type keeps its own cached list.
  HistoryAnswer history(const QString& type, bool usedCache, bool reset) {
    HistoryAnswer a;
    model.getBoAwardHistoryType(type, "kHistory" + type, usedCache, reset,
                                [&a](const History& h, const QString& m, bool k) {
                                  a.history = h;
                                  a.msg = m;
                                  a.ok = k;
                                  ++a.calls;
                                });
    EXPECT_TRUE(waitFor(a.calls));
    return a;
  }
};

TEST_F(BoAwardModelTest, LobbyAsksForImagesOfTheMainScreensSize) {
  const QSizeF before = MainScreen::bounds();
  // Heights 480 and 567 ask for imgtype "2", 568 and 667 for "3": the cut lies between 567 and
  // 568.
  const struct {
    double height;
    const char* imgtype;
  } screens[] = {{480, "2"}, {567, "2"}, {568, "3"}, {667, "3"}};
  for (const auto& s : screens) {
    MainScreen::setBounds(QSizeF(320, s.height));
    int calls = 0;
    model.queryBoPrizeWithCurrpage(
        "0", [&](const QList<BoAwardPrizeItem>&, const QString&, bool) { ++calls; });
    ASSERT_TRUE(waitFor(calls));
    EXPECT_EQ(server->received().last().params.value("imgtype"), s.imgtype) << s.height;
  }
  // Restores the screen size so later tests see the original bounds.
  MainScreen::setBounds(before);
}

TEST_F(BoAwardModelTest, LobbyListsOpenRoomsDecrypted) {
  QList<BoAwardPrizeItem> prizes;
  bool ok = false;
  int calls = 0;
  model.queryBoPrizeWithCurrpage("0",
                                 [&](const QList<BoAwardPrizeItem>& d, const QString&, bool k) {
                                   prizes = d;
                                   ok = k;
                                   ++calls;
                                 });
  ASSERT_TRUE(waitFor(calls));
  ASSERT_TRUE(ok);
  ASSERT_EQ(prizes.size(), 5);
  const BoAwardPrizeItem& first = prizes.first();
  EXPECT_EQ(first.prizemessageid(), "PM500");
  EXPECT_EQ(first.prizename(), "iPhone 6 手机");
  // Image paths come back absolute, prefixed with the sandbox's base URL.
  EXPECT_TRUE(first.imgpath().startsWith(server->baseURL()));
  EXPECT_EQ(first.isjoin(), "1");
  EXPECT_EQ(server->received().last().params.value("imgtype"), BoAwardModel::currentImgType());
}

// Joining: coins pay for dice, money buys codes, each user joins at most three
// times, a full room is drawn and takes no more joins.
TEST_F(BoAwardModelTest, JoiningRooms) {
  // Read straight from the sandbox's user record, so the 10-coin price of the coin room is checked
  // on the server's side.
  const int coinsBefore =
      SandboxUsers::of(*server).byAccountId("10001")->value("allpoints").toInt();
  const Join coin = join("PM500");
  ASSERT_TRUE(coin.data);
  // Dice come as three comma-separated values.
  EXPECT_EQ(coin.data->dice().split(',').size(), 3);
  EXPECT_EQ(SandboxUsers::of(*server).byAccountId("10001")->value("allpoints").toInt(),
            coinsBefore - 10);

  // Trace for PM502: the first user already holds one place, so two joins take him to three and
  // the third is refused for the limit; 4 of 6 places are taken, the second user's two joins fill
  // the room, and his third is refused because it is full, while he is still under the limit.
  struct Step {
    const char* who;
    bool joins;
    QString failure;
  };
  // Paid room PM502: 6 places, 2 taken (one by the user).
  const QList<Step> steps{{"13800138000", true, ""},
                          {"13800138000", true, ""},
                          {"13800138000", false, "您在该房间的参与次数已用完"},
                          {"13900139000", true, ""},
                          {"13900139000", true, ""},
                          {"13900139000", false, "房间已满,请选择其他房间"}};
  for (const Step& step : steps) {
    signIn(step.who, step.who == QString("13800138000") ? "sandbox123" : "sandbox456");
    // A paid order is added before every attempt, so each refusal comes from the limits and not
    // from a missing payment.
    SandboxRooms::addPaidOrder(*server, UserInfoItem::sharedUser().accountId(), "PM502");
    const Join j = join("PM502");
    EXPECT_EQ(j.data.has_value(), step.joins) << j.msg.toStdString();
    if (step.joins) {
      EXPECT_FALSE(j.data->bocode().isEmpty());
    }
    if (!step.joins) {
      EXPECT_EQ(j.msg, step.failure);
    }
  }
  // An unknown room gives no shake data.
  EXPECT_FALSE(join("PM999").data.has_value());
  // A paid room takes no join without a paid order for it.
  signIn("13800138000", "sandbox123");
  EXPECT_EQ(join("PM504").msg, "请先支付博奖费用");
}

TEST_F(BoAwardModelTest, RoomPagesFillTheRecord) {
  // Fill room PM501 to its 6 seats: one page holds them all.
  join("PM501");
  join("PM501");
  signIn("13900139000", "sandbox456");
  join("PM501");
  join("PM501");
  BoAwardRoomModel room;
  struct Answer {
    BoAwardRoomModel* room = nullptr;
    QString msg;
    bool ok = false;
    int calls = 0;
  };
  auto load = [&](bool reset) {
    Answer a;
    model.getBoAwardRoomInfo(&room, reset, "PM501",
                             [&a](BoAwardRoomModel* r, const QString& m, bool k) {
                               a.room = r;
                               a.msg = m;
                               a.ok = k;
                               ++a.calls;
                             });
    // The completion can run before getBoAwardRoomInfo returns, as the "no more data" answer below
    // does, so the wait is skipped when it already has.
    if (!a.calls) {
      EXPECT_TRUE(waitFor(a.calls));
    }
    return a;
  };
  const Answer first = load(true);
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(first.room, &room);
  EXPECT_EQ(room.itemLists().size(), 6);
  EXPECT_EQ(room.totalPage, 1);
  EXPECT_EQ(room.joinnum, 6);
  EXPECT_EQ(room.jointype, 0);
  EXPECT_EQ(room.prizename, "55寸液晶电视");
  EXPECT_EQ(room.itemLists()[0].accountid(), "10003");
  EXPECT_EQ(room.itemLists()[0].nickname(), "小王");
  EXPECT_EQ(room.itemLists()[0].dice().split(',').size(), 3);
  EXPECT_EQ(room.itemLists()[5].accountid(), "10002");
  // selfItem is the signed-in user's entry: 10002, the second user signed in above.
  ASSERT_TRUE(room.selfItem);
  EXPECT_EQ(room.selfItem->accountid(), "10002");
  // Six of six: the room was drawn, and no join is left in it.
  EXPECT_EQ(room.repayJoin, 0);
  EXPECT_EQ(room.isopen, 1);
  ASSERT_TRUE(room.winnerItem);
  EXPECT_NE(room.winnerItem->iswin().toInt(), 0);

  // A page that follows (a server with shorter pages) adds its entries below.
  BoAwardRoomModel paged;
  const auto entry = [](const char* nickname) { return QVariantMap{{"nickname", nickname}}; };
  // Fed directly with two pages: the second page's entries go after the first's, and currentPage
  // takes the latest page number.
  paged.initWithDic({{"currpage", "0"},
                     {"totalpages", "2"},
                     {"data", QVariantMap{{"all", QVariantList{entry("甲"), entry("乙")}}}}});
  paged.initWithDic({{"currpage", "1"},
                     {"totalpages", "2"},
                     {"data", QVariantMap{{"all", QVariantList{entry("丙")}}}}});
  ASSERT_EQ(paged.itemLists().size(), 3);
  EXPECT_EQ(paged.itemLists()[2].nickname(), "丙");
  EXPECT_EQ(paged.currentPage, 1);

  // The room stops once the page reached the total, so the page after the
  // last one is still asked for (it is empty).
  const Answer beyond = load(false);
  ASSERT_TRUE(beyond.ok);
  EXPECT_EQ(room.itemLists().size(), 6);
  EXPECT_EQ(room.currentPage, 1);

  const Answer done = load(false);
  EXPECT_EQ(done.calls, 1);
  EXPECT_FALSE(done.ok);
  EXPECT_EQ(done.room, nullptr);
  EXPECT_EQ(done.msg, "没有更多数据了!");

  // A room released before its reply: failure, the reply dropped.
  auto* gone = new BoAwardRoomModel;
  Answer late;
  model.getBoAwardRoomInfo(gone, true, "PM501",
                           [&late](BoAwardRoomModel* r, const QString&, bool k) {
                             late.room = r;
                             late.ok = k;
                             ++late.calls;
                           });
  delete gone;
  ASSERT_TRUE(waitFor(late.calls));
  EXPECT_FALSE(late.ok);
  EXPECT_EQ(late.room, nullptr);
}

TEST_F(BoAwardModelTest, HistoryPagingAndCache) {
  // Open rooms the user joined: PM500..PM504 (5: pages of 4 and 1).
  struct Step {
    const char* what;
    bool usedCache;
    bool reset;
    bool ok;
    QString msg;
    int items;
  };
  const QList<Step> steps{{"first page", false, true, true, "查询成功", 4},
                          {"cache asked", true, false, true, "使用缓存数据!", 4},
                          {"next page", false, false, true, "查询成功", 5},
                          {"empty page after the last", false, false, true, "查询成功", 5},
                          {"all loaded", false, false, true, "没有更多数据了!", 5},
                          {"reset", false, true, true, "查询成功", 4}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const HistoryAnswer a = history("2", step.usedCache, step.reset);
    EXPECT_EQ(a.ok, step.ok);
    EXPECT_EQ(a.msg, step.msg);
    EXPECT_EQ(a.history->itemList().size(), step.items);
  }
  // Asked with usedCache after the reset, the history answers from its cached first page.
  const auto first = history("2", true, false).history->itemList().first();
  EXPECT_EQ(first.prizemessageid(), "PM500");
  EXPECT_TRUE(first.imgpath().startsWith(server->baseURL()));
  EXPECT_EQ(first.name(), "iPhone 6 手机");

  // Type "1" lists the drawn rooms: three, the first not won and the second won.
  const HistoryAnswer drawn = history("1", false, true);
  ASSERT_TRUE(drawn.ok);
  ASSERT_EQ(drawn.history->itemList().size(), 3);
  EXPECT_EQ(drawn.history->itemList()[0].iswin(), "0");
  EXPECT_EQ(drawn.history->itemList()[1].iswin(), "1");

  // A failure still hands over the container, unchanged.
  server->script("/wlp/mobo_618/queryHistoryRoom.do", SandboxServer::failure("系统繁忙"));
  const HistoryAnswer failed = history("1", false, true);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.history, drawn.history);
  EXPECT_EQ(failed.history->itemList().size(), 3);
}

TEST_F(BoAwardModelTest, ConcurrentHistoryLoadsTakeEachPageOnce) {
  const HistoryAnswer firstPage = history("2", false, true);
  ASSERT_TRUE(firstPage.ok);
  const qsizetype firstPageSize = firstPage.history->itemList().size();
  HistoryAnswer a, b;
  std::optional<ResultStatus> bStatus;
  // Builds a completion that also keeps the raw ResultStatus, since only the status, not its bool,
  // tells AlreadyLoading and Superseded apart.
  auto block = [](HistoryAnswer& x, std::optional<ResultStatus>* status = nullptr) {
    return [&x, status](const History& h, const QString& m, ResultStatus k) {
      x.history = h;
      x.msg = m;
      x.ok = k;
      if (status) *status = k;
      ++x.calls;
    };
  };
  model.getBoAwardHistoryType("2", "kHistory2", false, false, block(a));
  // A second load while the first is under way answers at once, before any wait, with
  // AlreadyLoading; the first goes on and adds the second page, giving 5.
  model.getBoAwardHistoryType("2", "kHistory2", false, false, block(b, &bStatus));
  EXPECT_EQ(b.calls, 1);
  ASSERT_TRUE(bStatus);
  EXPECT_TRUE(bStatus->is(ResultStatus::AlreadyLoading));
  ASSERT_TRUE(waitFor(a.calls));
  EXPECT_EQ(a.history->itemList().size(), 5);

  // A reload while a load is under way replaces it: the older one hears
  // Superseded, only the newer one fills the list (its first page, once).
  HistoryAnswer older, newer;
  std::optional<ResultStatus> olderStatus;
  // Two reset loads back to back: the older answers Superseded, and the newer list holds the first
  // page once, not twice.
  model.getBoAwardHistoryType("2", "kHistory2", false, true, block(older, &olderStatus));
  model.getBoAwardHistoryType("2", "kHistory2", false, true, block(newer));
  ASSERT_TRUE(waitFor(newer.calls));
  ASSERT_TRUE(waitFor(older.calls));
  ASSERT_TRUE(olderStatus);
  EXPECT_TRUE(olderStatus->is(ResultStatus::Superseded));
  EXPECT_TRUE(newer.ok);
  EXPECT_EQ(newer.history->itemList().size(), firstPageSize);
}

// Completions that have nothing to send still answer, once, with a failure;
// a signed-out user gets the server's refusal.
TEST_F(BoAwardModelTest, ShakesAndFailures) {
  std::optional<BoAwardShakeResult> data;
  QString msg;
  int calls = 0;
  model.getBoAwardShake("PM500",
                        [&](const BoAwardShakeResult& d, const QString& m, ResultStatus status) {
                          if (status) data = d;
                          msg = m;
                          ++calls;
                        });
  ASSERT_TRUE(waitFor(calls));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->dice().split(',').size(), 3);

  int apiCalls = 0;
  bool apiOk = true;
  // With the made-up sign the completion gets neither success nor data, which apiOk records as
  // false.
  BoAwardAPI::shareAPI().getBoAwardShakeWithAccountID(
      "10001", "1", "PM500", "sign",
      [&](const std::optional<QVariantMap>& j, const QString&, bool k) {
        apiOk = k || j;
        ++apiCalls;
      });
  ASSERT_TRUE(waitFor(apiCalls));
  EXPECT_FALSE(apiOk);
  // An empty completion is accepted; draining the main queue runs what the call queued while
  // nobody listens for it.
  BoAwardAPI::shareAPI().getBoAwardShakeWithAccountID("10001", "1", "PM500", "sign", {});
  MainQueue::main().drain();

  // A sign that no longer matches the server's makes the join come back with the sandbox's
  // signed-elsewhere text.
  UserInfoItem::sharedUser().setSign("stale-sign");
  const Join refused = join("PM500");
  EXPECT_FALSE(refused.data.has_value());
  EXPECT_EQ(refused.msg, kSandboxSignedElsewhereText);
}

// Records decrypt their own fields as they are filled.
TEST(BoAwardRecords, FieldsDecryptWhenFilled) {
  // Loads the sample settings so the endpoints' DES keys exist for encrypting the fields below.
  ServerSettings::shared().load(ServerSettings::sampleFile());
  const QString historyKey = BoAwardAPI::kQueryHistoryRoom.keys().desKey;
  const QString roomKey = BoAwardAPI::kQueryPrizeRoom.keys().desKey;
  struct Case {
    const char* what;
    QVariantMap reply;
    bool idSet;
    QString id;
  };
  const QList<Case> cases{
      {"encrypted", {{"prizemessageid", *FLEncrypt::desEncrypt("PM1", historyKey)}}, true, "PM1"},
      {"missing", {}, true, ""},
      {"not cipher", {{"prizemessageid", "plain!"}}, false, ""},
  };
  // A ciphertext decrypts and counts as set, a missing field counts as set and reads "", and text
  // that is not ciphertext leaves the field unset and reading "".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto item = BoAwardHistoryModelItem::initWithDataDic(c.reply);
    EXPECT_EQ(item.isSet("prizemessageid"), c.idSet);
    EXPECT_EQ(item.prizemessageid(), c.id);
  }
  const auto entry = BoAwardRoomModelItem::initWithDataDic(
      QVariantMap{{"id", *FLEncrypt::desEncrypt("R1", roomKey)},
                  {"accountid", *FLEncrypt::desEncrypt("10001", roomKey)},
                  {"bocode", "1000001,1000002,1000003"},
                  {"nickname", "幸运星"}});
  EXPECT_EQ(entry.roomid(), "R1");
  EXPECT_EQ(entry.accountid(), "10001");
  EXPECT_EQ(entry.dice(), "");  // missing: the decryption of nothing
  // bocode is read as plain text and split at the commas into three codes.
  EXPECT_EQ(entry.bocodeArray().size(), 3);
  EXPECT_TRUE(BoAwardRoomModelItem::initWithDataDic(QVariantMap{}).bocodeArray().isEmpty());

  // A room reply without "win" keeps the winner until a reset.
  BoAwardRoomModel room;
  // The second reply has no "win", so the winner from the first stays; only cleanCache(true) drops
  // it and puts currentPage and jointype back to -1.
  room.initWithDic({{"data", QVariantMap{{"win", QVariantMap{{"nickname", "甲"}}}}}});
  room.initWithDic({{"data", QVariantMap{{"joinnum", "3"}}}});
  ASSERT_TRUE(room.winnerItem);
  EXPECT_EQ(room.joinnum, 3);
  room.cleanCache(true);
  EXPECT_FALSE(room.winnerItem);
  EXPECT_EQ(room.currentPage, -1);
  EXPECT_EQ(room.jointype, -1);
}

TEST(BoAwardIntegerValueTest, ReadsTheLeadingIntegerOfATextAndNumbersAsThey) {
  // Texts give their leading integer after blanks and a sign, "1.5" gives 1, and doubles are
  // truncated; no digits, empty, null or a value past qint64 give 0.
  const QList<std::pair<QVariant, qint64>> cases{{"12abc", 12},
                                                 {" 7", 7},
                                                 {"-3x", -3},
                                                 {"+4", 4},
                                                 {"abc", 0},
                                                 {"", 0},
                                                 {QVariant(), 0},
                                                 {5, 5},
                                                 {2.9, 2},
                                                 {"1.5", 1},
                                                 {"99999999999999999999", 0}};
  for (const auto& [value, expected] : cases)
    EXPECT_EQ(boAwardIntegerValue(value), expected) << value.toString().toStdString();
  BoAwardRoomModel room;
  // The room's fields use the same reading: "2pages" gives totalPage 2 and "1 " gives jointype 1.
  room.initWithDic({{"currpage", "0"},
                    {"totalpages", "2pages"},
                    {"data", QVariantMap{{"bousernum", "12abc"}, {"jointype", "1 "}}}});
  EXPECT_EQ(room.bousernum, 12);
  EXPECT_EQ(room.jointype, 1);
  EXPECT_EQ(room.totalPage, 2);
}

}  // namespace
