// The treasure rooms keep the rules the app shows: a room is drawn when it is
// full or when its time comes on the server's clock; its prize reaches the
// winner once (pool, prize count, new-prize tips, 好运榜) and the draw time is
// the moment it was drawn; ties and codes are drawn by the server's seeded
// draw; a paid room short of its minimum gives every code back, its losers
// get theirs back once its time has come; the last seat raced goes to one.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "SandboxClient.h"
#include "TestEnv.h"
#include "core/net/ApiEndpoint.h"
#include "core/net/CommonAPI.h"
#include "core/net/ServerSettings.h"
#include "server/SandboxDice.h"
#include "server/SandboxLedger.h"
#include "server/SandboxMoney.h"
#include "server/SandboxRooms.h"
#include "server/SandboxWallet.h"

namespace {

const ApiEndpoint kLobby{"rooms", "wlp/mobo_618", "queryBoPrize.do"};
const ApiEndpoint kJoin{"rooms", "wlp/moshake_618", "shakeAndGoRoom.do"};
const ApiEndpoint kRoomPage{"rooms", "wlp/mobo_618", "queryPrizeRoom2.do"};
const ApiEndpoint kHistory{"rooms", "wlp/mobo_618", "queryHistoryRoom.do"};
const ApiEndpoint kPractice{"rooms", "wlp/moshake_618", "shakeBoPrize.do"};
const ApiEndpoint kHeld{"prizes", "wlp/mouserprize_618", "queryUnExchangePrize.do"};
const ApiEndpoint kTips{"prizes", "wlp/mouserprize_618", "queryPrizehint.do"};
const ApiEndpoint kUserDetail{"user", "wlp/mouser_618", "queryUserDetail.do"};
const ApiEndpoint kLuckBoard{"rank", "wlp/moabout_618", "queryWinningIntegralRank.do"};
const ApiEndpoint kBonusDetail{"wallet", "wlp/moabout_618", "bonusByMonth.do"};

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The sample's rooms: PM500 and PM501 are coin rooms of 6 seats with two
// entries (10003's and 10001's); PM502 is a paid room of 6 seats (1.00 a
// code, at least 3 codes to be drawn at its time) with the codes 1000001
// (10003) and 1000002 (10001).
const QString kIPhone = QStringLiteral("iPhone 6 手机");

// The generator of the server's draws, one step.
quint32 nextOf(quint32 seed) {
  return (seed * 1103515245u + 12345u) & 0x7fffffffu;
}

struct Reply {
  QString status;
  QString msg;
  QVariantMap data;
  bool ok() const { return status == QLatin1String("0"); }
};
Reply replyOf(const QVariantMap& json) {
  return {json.value("status").toString(), json.value("msg").toString(),
          json.value("data").toMap()};
}

class SandboxRoomsTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    ServerSettings::shared().load(ServerSettings::sampleFile());
    fresh();
  }

  // A new server on the clock at 0, both sample accounts signed in, its
  // rooms served; the sample data, or a copy of it whose rooms `edit` changed.
  void fresh(const std::function<void(QVariantList&)>& edit = {}) {
    first.reset();
    second.reset();
    server = std::make_unique<SandboxServer>();
    clockMs = 0;
    server->http().setClock([this] { return clockMs; });
    if (edit) server->setDataDir(copyOfData(edit));
    ASSERT_TRUE(server->start(0));
    ServerSettings::shared().setBaseURL(server->baseURL());
    first = std::make_unique<SandboxClient>(*server);
    second = std::make_unique<SandboxClient>(*server);
    ASSERT_TRUE(first->signIn("13800138000", "sandbox123"));
    ASSERT_TRUE(second->signIn("13900139000", "sandbox456"));
    // The rooms' times count from when the server first serves them: now.
    ASSERT_FALSE(lobby(*first).isEmpty());
  }
  // The sample data copied, its rooms edited, as a test shortens their times.
  QString copyOfData(const std::function<void(QVariantList&)>& edit) {
    data = std::make_unique<QTemporaryDir>();
    const QString from = SandboxServer().dataDir();
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      const QString to = data->path() + path.mid(from.size());
      QDir().mkpath(QFileInfo(to).path());
      EXPECT_TRUE(QFile::copy(path, to)) << to.toStdString();
    }
    QFile file(data->path() + "/rooms/rooms.json");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QVariantList rooms = QJsonDocument::fromJson(file.readAll()).toVariant().toList();
    file.close();
    edit(rooms);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument::fromVariant(rooms).toJson());
    return data->path();
  }
  static void editRoom(QVariantList& rooms, const QString& id,
                       const std::function<void(QVariantMap&)>& edit) {
    for (QVariant& v : rooms) {
      QVariantMap room = v.toMap();
      if (room.value("prizemessageid") != id) continue;
      edit(room);
      v = room;
    }
  }

  void moveClockTo(qint64 ms) {
    clockMs = ms;
    server->runDueTasks();
  }

  static QVariantMap user(SandboxClient& as) {
    return {{"accountId", as.accountId()}, {"appid", "1"}};
  }
  static QVariantMap inRoom(SandboxClient& as, const QString& room) {
    QVariantMap encrypted = user(as);
    encrypted.insert("prizemessageid", room);
    return encrypted;
  }
  static Reply join(SandboxClient& as, const QString& room) {
    return replyOf(as.encoded(kJoin, inRoom(as, room)));
  }
  // The payment app's order of a seat of the paid room, from the bonus or not.
  static QVariantMap seatOrder(SandboxClient& as, const QString& isreduce, const QString& room) {
    return {{"userId", as.accountId()}, {"isreduce", isreduce}, {"price", "0"},   {"buycount", "1"},
            {"subject", "博奖"},        {"orderType", "1"},     {"awardId", room}};
  }
  // Its order id; paid at once from the bonus (`fromBonus`) or waiting for
  // the payment page.
  static QString order(SandboxClient& as, const QString& room, bool fromBonus) {
    const Reply made =
        replyOf(as.plain("/wlp/alipay/createOrder.do", seatOrder(as, fromBonus ? "1" : "0", room)));
    EXPECT_TRUE(made.ok()) << made.msg.toStdString();
    EXPECT_EQ(made.data.value("status").toInt(), fromBonus ? 1 : 0);
    return made.data.value("orderId").toString();
  }
  static QString buySeat(SandboxClient& as, const QString& room) { return order(as, room, true); }
  static QString pageOrder(SandboxClient& as, const QString& room) {
    return order(as, room, false);
  }
  // A seat bought from the bonus and used: a code of the room.
  static QString buyCode(SandboxClient& as, const QString& room) {
    const QString order = buySeat(as, room);
    const Reply joined = join(as, room);
    EXPECT_TRUE(joined.ok()) << joined.msg.toStdString();
    return order;
  }

  // The room's first page as the account reads it, the winner's id decrypted.
  QVariantMap roomPage(SandboxClient& as, const QString& room) {
    const QVariantMap reply = as.encoded(kRoomPage, inRoom(as, room), {{"currpage", "0"}});
    EXPECT_EQ(reply.value("status"), "0") << reply.value("msg").toString().toStdString();
    QVariantMap data = reply.value("data").toMap();
    QVariantMap win = data.value("win").toMap();
    if (!win.isEmpty())
      win.insert("accountid",
                 ApiReply::decryptValue(win.value("accountid"), kRoomPage.keys().desKey));
    data.insert("win", win);
    return data;
  }
  QString winnerOf(const QString& room) {
    return roomPage(*first, room).value("win").toMap().value("accountid").toString();
  }
  SandboxClient& client(const QString& accountId) {
    return accountId == first->accountId() ? *first : *second;
  }
  // The rooms a list names (lobby or history), their ids decrypted.
  static QVariantMap byRoom(const QVariantList& items, const ApiEndpoint& endpoint) {
    QVariantMap out;
    for (const QVariant& v : items) {
      const QVariantMap item = v.toMap();
      out.insert(
          ApiReply::decryptValue(item.value("prizemessageid"), endpoint.keys().desKey).toString(),
          item);
    }
    return out;
  }
  QVariantMap lobby(SandboxClient& as) {
    return byRoom(
        as.encoded(kLobby, user(as), {{"currpage", "0"}, {"imgtype", "3"}}).value("data").toList(),
        kLobby);
  }
  // The rooms of the history tab: "1" drawn, "2" not yet drawn.
  QVariantMap history(SandboxClient& as, const QString& type) {
    QVariantList items;
    for (int page = 0; page < 10; ++page) {
      const QVariantMap reply =
          as.encoded(kHistory, user(as), {{"type", type}, {"currpage", QString::number(page)}});
      items += reply.value("data").toList();
      if (page + 1 >= reply.value("totalpages").toInt()) break;
    }
    return byRoom(items, kHistory);
  }

  // What the account holds, as its pool, its record, its tips and 好运榜 tell it.
  struct Holdings {
    QVariantList held;    // "未兑换", first row first
    int prizeCount = 0;   // the record's "prizecount"
    QVariantList tips;    // the new-prize tips' rows, newest first
    int luckFigure = -1;  // 好运榜's figure of the account
  };
  Holdings holdings(SandboxClient& as) {
    Holdings h;
    for (int page = 0; page < 20; ++page) {
      const QVariantMap reply = as.encoded(kHeld, user(as), {{"currpage", QString::number(page)}});
      for (const QVariant& v : reply.value("data").toList()) {
        QVariantMap item = v.toMap();
        item.insert("imgpath", ApiReply::decryptValue(item.value("imgpath"), kHeld.keys().desKey));
        h.held.append(item);
      }
      if (page + 1 >= reply.value("totalpages").toInt()) break;
    }
    const auto record = ApiReply::decryptWholeData(as.encoded(kUserDetail, user(as)).value("data"),
                                                   kUserDetail.keys().desKey);
    h.prizeCount = record ? record->toMap().value("prizecount").toInt() : -1;
    h.tips = as.encoded(kTips, user(as))
                 .value("data")
                 .toList()
                 .value(0)
                 .toMap()
                 .value("contents")
                 .toList();
    h.luckFigure = as.encoded(kLuckBoard, user(as))
                       .value("data")
                       .toMap()
                       .value("myrank")
                       .toMap()
                       .value("num")
                       .toInt();
    return h;
  }
  static int unitsOf(const Holdings& h, const QString& name) {
    int n = 0;
    for (const QVariant& p : h.held)
      n += p.toMap().value("name") == name;
    return n;
  }

  // 5.00 more in the bonus of the second account (which has none), to buy codes with.
  void topUpSecond() {
    ASSERT_TRUE(SandboxWallet::changeBonus(*server, "10002", 500, SandboxWallet::BonusRow::kTopUp,
                                           QStringLiteral("奖金充值")));
  }
  qint64 bonus(SandboxClient& as) { return SandboxWallet::bonusCents(*server, as.accountId()); }
  // The newest rows of "我的奖金": "name amount".
  QStringList bonusRows(SandboxClient& as, int count) {
    QStringList rows;
    const QVariantMap reply = as.encoded(kBonusDetail, user(as), {{"currpage", 0}});
    for (const QVariant& m : reply.value("data").toMap().value("monthArr").toList())
      for (const QVariant& item : m.toMap().value("pointArr").toList())
        if (rows.size() < count)
          rows.append(item.toMap().value("fromname").toString() + ' ' +
                      item.toMap().value("bonus").toString());
    return rows;
  }
  const SandboxLedger::Entry* entry(const QString& id) {
    return SandboxLedger::of(*server).find(id);
  }
  // The room's time (its "opentime" before it is drawn) on the wall clock.
  QDateTime timeOf(const QString& room) {
    return QDateTime::fromString(lobby(*first).value(room).toMap().value("opentime").toString(),
                                 kDateFormat);
  }

  qint64 clockMs = 0;
  std::unique_ptr<QTemporaryDir> data;
  std::unique_ptr<SandboxServer> server;
  std::unique_ptr<SandboxClient> first;
  std::unique_ptr<SandboxClient> second;
};

// Two accounts fill PM500: the winner (the highest total; 10003's 4 cannot
// win against 10001's 9) holds the room's prize, once: first under "未兑换"
// with the room's picture, the service's shop and 30 days from the draw,
// counted in "prizecount" and on 好运榜, first in its tips. The room's draw
// time, in the opened room and the history, is the moment of the last join,
// and stays so when the room's time comes later.
TEST_F(SandboxRoomsTest, AFullCoinRoomsPrizeGoesToItsWinnerOnce) {
  const QDateTime scheduled = timeOf("PM500");
  ASSERT_TRUE(scheduled.isValid());
  const QDateTime loaded = scheduled.addSecs(-93780);  // the room's "openinsec"
  const Holdings before[] = {holdings(*first), holdings(*second)};

  moveClockTo(5000);
  ASSERT_TRUE(join(*first, "PM500").ok());
  ASSERT_TRUE(join(*first, "PM500").ok());
  ASSERT_TRUE(join(*second, "PM500").ok());
  EXPECT_EQ(roomPage(*first, "PM500").value("isopen").toInt(), 0);
  moveClockTo(65000);
  ASSERT_TRUE(join(*second, "PM500").ok());

  const QVariantMap room = roomPage(*second, "PM500");
  EXPECT_EQ(room.value("isopen").toInt(), 1);
  const QString winner = room.value("win").toMap().value("accountid").toString();
  ASSERT_TRUE(winner == "10001" || winner == "10002") << winner.toStdString();
  const QString drawn = loaded.addSecs(65).toString(kDateFormat);
  EXPECT_EQ(room.value("opentime").toString(), drawn);

  const int w = winner == "10001" ? 0 : 1;
  const auto expectWinnerHoldsOne = [&] {
    const Holdings won = holdings(client(winner));
    ASSERT_FALSE(won.held.isEmpty());
    const QVariantMap prize = won.held.first().toMap();
    EXPECT_EQ(prize.value("name"), kIPhone);
    EXPECT_EQ(prize.value("imgpath"), server->baseURL() + "/images/room_gold.svg");
    EXPECT_EQ(prize.value("shopname"), "蕨光灯博奖");
    EXPECT_EQ(prize.value("exchangetime"), drawn);
    EXPECT_EQ(prize.value("validtime"), loaded.addSecs(65).addDays(30).toString(kDateFormat));
    EXPECT_EQ(unitsOf(won, kIPhone), unitsOf(before[w], kIPhone) + 1);
    EXPECT_EQ(won.prizeCount, before[w].prizeCount + 1);
    EXPECT_EQ(won.luckFigure, before[w].luckFigure + 1);
    ASSERT_EQ(won.tips.size(), qMin<qsizetype>(before[w].tips.size() + 1, 10));
    EXPECT_EQ(won.tips.first().toMap().value("prizename"), kIPhone);
    const Holdings lost = holdings(w == 0 ? *second : *first);
    EXPECT_EQ(unitsOf(lost, kIPhone), unitsOf(before[1 - w], kIPhone));
    EXPECT_EQ(lost.prizeCount, before[1 - w].prizeCount);
    EXPECT_EQ(lost.tips.size(), before[1 - w].tips.size());
  };
  expectWinnerHoldsOne();
  for (SandboxClient* as : {first.get(), second.get()}) {
    const QVariantMap item = history(*as, "1").value("PM500").toMap();
    EXPECT_EQ(item.value("opentime"), drawn);
    EXPECT_EQ(item.value("iswin"), as->accountId() == winner ? "1" : "0");
    EXPECT_FALSE(history(*as, "2").contains("PM500"));
  }

  // The room's time comes (before the next room's), and later joins find it
  // full: nothing more.
  moveClockTo(94000 * 1000);
  EXPECT_EQ(join(*second, "PM500").msg, "房间已满,请选择其他房间");
  expectWinnerHoldsOne();
  EXPECT_EQ(roomPage(*first, "PM500").value("opentime"), drawn);
}

// Ties of a coin room and the code of a paid room are drawn by the server's
// seeded draw ("roomDrawSeed"), not given to the first entrant or the first
// code; a tie is among the accounts, each once however many of its throws
// tie. PM500: three accounts tie (the next throw from the dice seed 7 makes
// the total); PM501: the same three, 10001 with two throws of it; PM502:
// three codes. Each is drawn under draw seeds that pick each place.
TEST_F(SandboxRoomsTest, TiesAndCodesAreDrawnBySeededDraws) {
  // The total the next throw makes from the dice seed 7.
  SandboxServer dice;
  dice.state().insert("diceSeed", 7);
  const int total = SandboxDice::throwDice(dice).total;
  const auto tied = [total](QVariantList& rooms) {
    for (const char* id : {"PM500", "PM501"})
      editRoom(rooms, id, [total, id](QVariantMap& room) {
        QVariantList entries = room.value("participants").toList();
        if (QLatin1String(id) == QLatin1String("PM501")) {
          QVariantMap again = entries.last().toMap();
          again.insert("id", "R5012");
          entries.append(again);
        }
        for (QVariant& e : entries) {
          QVariantMap entry = e.toMap();
          entry.insert("dicenum", QString::number(total));
          e = entry;
        }
        room.insert("participants", entries);
        room.insert("bousernum", entries.size() + 1);
      });
    editRoom(rooms, "PM502", [](QVariantMap& room) { room.insert("bousernum", 3); });
  };
  const QString holders[] = {"10003", "10001", "10002"};
  QSet<int> picks;
  for (quint32 drawSeed : {1u, 5u, 9u, 12u}) {
    SCOPED_TRACE(drawSeed);
    fresh(tied);
    topUpSecond();
    const int pick = int((nextOf(drawSeed) >> 16) % 3);
    picks.insert(pick);
    for (const char* room : {"PM500", "PM501"}) {
      SCOPED_TRACE(room);
      server->state().insert("diceSeed", 7);
      server->state().insert("roomDrawSeed", drawSeed);
      ASSERT_TRUE(join(*second, room).ok());
      EXPECT_EQ(winnerOf(room), holders[pick]);
    }

    server->state().insert("roomDrawSeed", drawSeed);
    buyCode(*second, "PM502");
    const QVariantMap win = roomPage(*first, "PM502").value("win").toMap();
    EXPECT_EQ(win.value("winbocode"), QString::number(1000001 + pick));
    EXPECT_EQ(win.value("accountid"), holders[pick]);
  }
  // The seeds pick each of the three at least once.
  EXPECT_EQ(picks.size(), 3);
}

// A coin room whose time comes is drawn then, once: not a second before; its
// draw time is its time; a join after it is refused and takes no coins. A
// coin room nobody joined closes undrawn, granting nothing.
TEST_F(SandboxRoomsTest, ACoinRoomIsDrawnWhenItsTimeComes) {
  // Both rooms' times shortened, before any other room's.
  fresh([](QVariantList& rooms) {
    editRoom(rooms, "PM503", [](QVariantMap& room) {
      room.insert("openinsec", 60);
      room.insert("participants", QVariantList());
    });
    editRoom(rooms, "PM501", [](QVariantMap& room) { room.insert("openinsec", 600); });
  });
  const QDateTime time = timeOf("PM501");
  const qint64 due = 600 * 1000;
  const Holdings before[] = {holdings(*first), holdings(*second)};
  ASSERT_TRUE(join(*second, "PM501").ok());

  // PM503's shortened time: it closes with nobody in it.
  moveClockTo(61000);
  EXPECT_FALSE(lobby(*first).contains("PM503"));
  EXPECT_EQ(join(*first, "PM503").msg, "该房间已开奖");
  EXPECT_EQ(roomPage(*first, "PM503").value("win").toMap(), QVariantMap());

  moveClockTo(due - 1000);
  EXPECT_EQ(roomPage(*first, "PM501").value("isopen").toInt(), 0);
  EXPECT_TRUE(lobby(*first).contains("PM501"));
  // The time comes with nobody asking; the next join finds the room drawn.
  clockMs = due + 1000;
  const qint64 coins = SandboxWallet::coins(*server, "10001");
  EXPECT_EQ(join(*first, "PM501").msg, "该房间已开奖");
  EXPECT_EQ(SandboxWallet::coins(*server, "10001"), coins);

  const QVariantMap room = roomPage(*first, "PM501");
  EXPECT_EQ(room.value("isopen").toInt(), 1);
  EXPECT_EQ(room.value("opentime"), time.toString(kDateFormat));
  const QString winner = room.value("win").toMap().value("accountid").toString();
  ASSERT_TRUE(winner == "10001" || winner == "10002") << winner.toStdString();
  moveClockTo(due + 60000);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    const Holdings now = holdings(i == 0 ? *first : *second);
    const bool won = winner == (i == 0 ? "10001" : "10002");
    EXPECT_EQ(unitsOf(now, "55寸液晶电视"), unitsOf(before[i], "55寸液晶电视") + won);
    EXPECT_EQ(now.prizeCount, before[i].prizeCount + won);
  }
}

// PM502 short of its minimum (3 codes) when its time comes: it closes
// undrawn and every code goes back in full to its buyer's bonus, once: the
// sample's code of 10001 (bought before the server kept its book: the room's
// price) and a seat 10001 paid from the bonus and never used (its ledger
// entry reads refunded, after its settlement). 10002's order still waiting
// for its payment closes; its payment under way when the room ended is
// refunded to the payer when it settles.
TEST_F(SandboxRoomsTest, APaidRoomShortOfItsMinimumGivesEveryCodeBack) {
  const qint64 time = 130620 * 1000;  // PM502's
  // A minute before it: the orders are young enough to wait for their payment.
  moveClockTo(time - 60000);
  const qint64 start[] = {bonus(*first), bonus(*second)};
  const QString unused = buySeat(*first, "PM502");
  ASSERT_EQ(entry(unused)->status, SandboxLedger::Status::Settled);
  EXPECT_EQ(bonus(*first), start[0] - 100);
  const QString waiting = pageOrder(*second, "PM502");
  const QString underWay = pageOrder(*second, "PM502");
  // The payment page took the money and is finishing.
  SandboxLedger::of(*server).markProcessing(underWay);

  moveClockTo(time);
  const QVariantMap room = roomPage(*first, "PM502");
  EXPECT_EQ(room.value("isopen").toInt(), 1);
  EXPECT_EQ(room.value("win").toMap(), QVariantMap());
  EXPECT_EQ(history(*first, "1").value("PM502").toMap().value("iswin"), "0");
  // 10001: its sample code and its unused seat, back in full.
  EXPECT_EQ(bonus(*first), start[0] + 100);
  EXPECT_EQ(bonusRows(*first, 3),
            QStringList({"博奖退款：小米充电宝 +1.00", "博奖退款：小米充电宝 +1.00",
                         "奖金支付：博奖 -1.00"}));
  EXPECT_EQ(entry(unused)->status, SandboxLedger::Status::Refunded);
  EXPECT_EQ(entry(unused)->settlements, 1);
  EXPECT_EQ(entry(unused)->refundedCents, 100);
  // 10002: the waiting order closed, the payment under way refunded as it settles.
  EXPECT_EQ(entry(waiting)->status, SandboxLedger::Status::Cancelled);
  EXPECT_EQ(SandboxLedger::of(*server).settle(underWay, "page"),
            SandboxLedger::Settlement::Refunded);
  EXPECT_EQ(entry(underWay)->refundedCents, 100);
  EXPECT_EQ(bonus(*second), start[1]);

  // Later (before PM504's time): nothing more, and no seat can be bought or used.
  moveClockTo(time + 60000);
  EXPECT_EQ(roomPage(*first, "PM502").value("isopen").toInt(), 1);
  EXPECT_EQ(bonus(*first), start[0] + 100);
  EXPECT_EQ(bonus(*second), start[1]);
  EXPECT_EQ(
      replyOf(first->plain("/wlp/alipay/createOrder.do", seatOrder(*first, "1", "PM502"))).msg,
      "博奖房间不存在或已开奖");
  EXPECT_EQ(SandboxRooms::takePaidOrder(*server, "10001", "PM502"),
            SandboxRooms::PaidJoin::NoOrder);
}

// A paid room's losers (every account but the winner, sample codes
// included) get their codes back in full once its time has come, and only
// then: drawn when it fills before its time, or drawn at its time with its
// minimum of codes; the winner keeps its codes (the sample's one too) and
// holds the prize. The draw seed picks the winning code, so each case has a
// winner among the accounts that bought codes and one that lost.
TEST_F(SandboxRoomsTest, APaidRoomsLosersGetTheirCodesBackOnceItsTimeHasCome) {
  const struct {
    const char* name;
    int codesBought[2];  // by 10001 (which holds the sample's 1000002) and 10002
    int winningCode;     // of the room's codes in the order they came, the sample's first
    const char* winner;
  } cases[] = {{"filled before its time", {2, 2}, 5, "10002"},
               {"drawn at its time with 3 codes", {1, 0}, 2, "10001"}};
  const qint64 time = 130620 * 1000;  // PM502's
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    topUpSecond();
    // The room's draw picks its code from the high bits of the next draw;
    // the seed is set again just before the draw that picks it (the other
    // rooms' times come first and are drawn too).
    const int codes = 2 + c.codesBought[0] + c.codesBought[1];
    quint32 drawSeed = 1;
    while (int((nextOf(drawSeed) >> 16) % quint32(codes)) != c.winningCode)
      ++drawSeed;
    server->state().insert("roomDrawSeed", drawSeed);
    SandboxClient* accounts[] = {first.get(), second.get()};
    const qint64 start[] = {bonus(*first), bonus(*second)};
    const int unitsBefore[] = {unitsOf(holdings(*first), "小米充电宝"),
                               unitsOf(holdings(*second), "小米充电宝")};
    QStringList orders[2];
    for (int a : {0, 1})
      for (int i = 0; i < c.codesBought[a]; ++i)
        orders[a].append(buyCode(*accounts[a], "PM502"));
    const bool filled = c.codesBought[0] + c.codesBought[1] == 4;
    EXPECT_EQ(roomPage(*first, "PM502").value("isopen").toInt(), filled ? 1 : 0);

    moveClockTo(time - 1000);
    for (int a : {0, 1})
      EXPECT_EQ(bonus(*accounts[a]), start[a] - 100 * c.codesBought[a]) << a;
    if (!filled) server->state().insert("roomDrawSeed", drawSeed);

    moveClockTo(time);
    const QString winner = winnerOf("PM502");
    ASSERT_EQ(winner, c.winner);
    const auto expectSettled = [&] {
      for (int a : {0, 1}) {
        SCOPED_TRACE(a);
        const bool won = accounts[a]->accountId() == winner;
        const int codes = c.codesBought[a] + (a == 0 ? 1 : 0);
        EXPECT_EQ(bonus(*accounts[a]), start[a] - 100 * c.codesBought[a] + (won ? 0 : 100 * codes));
        for (const QString& order : orders[a])
          EXPECT_EQ(entry(order)->status,
                    won ? SandboxLedger::Status::Settled : SandboxLedger::Status::Refunded);
        EXPECT_EQ(unitsOf(holdings(*accounts[a]), "小米充电宝"), unitsBefore[a] + (won ? 1 : 0));
      }
    };
    expectSettled();
    moveClockTo(time + 60000);  // before PM504's time
    expectSettled();
  }
}

// The last seat of a coin room asked for by two accounts at once: one joins
// and pays, the other hears that the room is full and pays nothing; the room
// is drawn once and its prize held once.
TEST_F(SandboxRoomsTest, TheLastSeatRacedGoesToOne) {
  fresh([](QVariantList& rooms) {
    editRoom(rooms, "PM500", [](QVariantMap& room) { room.insert("bousernum", 3); });
  });
  SandboxClient* accounts[] = {first.get(), second.get()};
  const qint64 coins[] = {SandboxWallet::coins(*server, "10001"),
                          SandboxWallet::coins(*server, "10002")};
  const int units = unitsOf(holdings(*first), kIPhone) + unitsOf(holdings(*second), kIPhone);

  // Both requests on their way before either is answered.
  QNetworkAccessManager net;
  QList<QNetworkReply*> sent;
  for (SandboxClient* as : accounts) {
    const EndpointKeyPair keys = kJoin.keys();
    const auto form =
        CommonAPI::encodeForm(inRoom(*as, "PM500"), {}, as->sign(), keys.desKey, keys.tokenKey);
    ASSERT_TRUE(form);
    QNetworkRequest request(QUrl(server->baseURL() + '/' + kJoin.path()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    request.setRawHeader("wlp-server", (as->sign() + ",1.0").toUtf8());
    sent.append(net.post(request, *form));
  }
  ASSERT_TRUE(sandboxWaitUntil([&] { return sent[0]->isFinished() && sent[1]->isFinished(); }));
  Reply replies[2];
  for (int a : {0, 1}) {
    replies[a] = replyOf(SandboxClient::json(sent[a]->readAll()));
    sent[a]->deleteLater();
  }

  ASSERT_NE(replies[0].ok(), replies[1].ok())
      << replies[0].msg.toStdString() << " / " << replies[1].msg.toStdString();
  for (int a : {0, 1}) {
    SCOPED_TRACE(a);
    if (!replies[a].ok()) {
      EXPECT_EQ(replies[a].msg, "房间已满,请选择其他房间");
    }
    EXPECT_EQ(SandboxWallet::coins(*server, accounts[a]->accountId()),
              coins[a] - (replies[a].ok() ? 10 : 0));
  }
  const QVariantMap room = roomPage(*first, "PM500");
  EXPECT_EQ(room.value("joinnum").toInt(), 3);
  EXPECT_EQ(room.value("isopen").toInt(), 1);
  moveClockTo(94000 * 1000);  // past the room's time
  EXPECT_EQ(unitsOf(holdings(*first), kIPhone) + unitsOf(holdings(*second), kIPhone), units + 1);
}

// The practice dice are three fair dice: over 300 throws from the sample's
// seed every face comes about as often as any other, and throws with three
// faces of one parity come about as often as chance makes them (a quarter);
// over more throws every total from 3 to 18 comes. The throws repeat from
// the same seed, so a session can be walked again. The bounds are loose: the
// sequence is seeded, so the test never depends on luck, and it still fails
// dice whose faces alternate odd and even.
TEST_F(SandboxRoomsTest, TheDiceAreFairAndRepeatFromTheirSeed) {
  constexpr int kThrows = 300;
  const auto practice = [&] {
    const Reply thrown = replyOf(first->encoded(kPractice, inRoom(*first, "PM500")));
    EXPECT_TRUE(thrown.ok()) << thrown.msg.toStdString();
    return thrown.data;
  };
  server->state().insert("diceSeed", 7);
  QStringList throws;
  int faces[7] = {};
  int oneParity = 0;
  for (int i = 0; i < kThrows; ++i) {
    const QVariantMap data = practice();
    const QStringList shown = data.value("dice").toString().split(',');
    ASSERT_EQ(shown.size(), 3) << data.value("dice").toString().toStdString();
    int total = 0;
    QSet<int> parities;
    for (const QString& face : shown) {
      const int f = face.toInt();
      ASSERT_TRUE(f >= 1 && f <= 6) << face.toStdString();
      ++faces[f];
      total += f;
      parities.insert(f % 2);
    }
    EXPECT_EQ(data.value("dicenum").toString(), QString::number(total));
    oneParity += parities.size() == 1;
    throws.append(data.value("dice").toString());
  }
  // Each face 150 times expected (its spread about 11): within 30%.
  for (int f = 1; f <= 6; ++f)
    EXPECT_NEAR(faces[f], kThrows * 3 / 6, kThrows * 3 / 6 * 0.3) << "face " << f;
  // 75 expected (spread about 7.5).
  EXPECT_GE(oneParity, kThrows / 4 / 2);
  EXPECT_LE(oneParity, kThrows / 4 * 3 / 2);

  // The same seed, the same throws.
  server->state().insert("diceSeed", 7);
  for (int i = 0; i < kThrows; ++i)
    ASSERT_EQ(practice().value("dice").toString(), throws[i]) << "throw " << i;

  // Every total: 3 and 18 come once in 216 throws.
  SandboxServer dice;
  dice.state().insert("diceSeed", 7);
  QSet<int> totals;
  for (int i = 0; i < 3000; ++i)
    totals.insert(SandboxDice::throwDice(dice).total);
  for (int total = 3; total <= 18; ++total)
    EXPECT_TRUE(totals.contains(total)) << "total " << total;
}

// A room that is full (and so drawn) is told full to whatever asks for a
// seat in it, as its join tells it: a paid room's seat orders too, from the
// bonus or for the payment page, rather than "drawn". Its page, as each
// account reads it, leaves no join to make, and holds every entrant on its
// one page beside the total. A room drawn when its time came, not full,
// leaves no join either.
TEST_F(SandboxRoomsTest, AFullRoomIsToldFullAndLeavesNoJoin) {
  topUpSecond();
  const QString full = SandboxRooms::kFullText;
  // PM500 (coin) and PM502 (paid), 6 seats with two sample entries each:
  // two more of each account fill them.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(join(*first, "PM500").ok());
    ASSERT_TRUE(join(*second, "PM500").ok());
    buyCode(*first, "PM502");
    buyCode(*second, "PM502");
  }
  for (SandboxClient* as : {first.get(), second.get()}) {
    SCOPED_TRACE(as->accountId().toStdString());
    for (const char* room : {"PM500", "PM502"}) {
      SCOPED_TRACE(room);
      const QVariantMap page = roomPage(*as, room);
      EXPECT_EQ(page.value("isopen").toInt(), 1);
      EXPECT_EQ(page.value("repayJoin").toInt(), 0);
      EXPECT_EQ(page.value("joinnum").toInt(), 6);
      EXPECT_EQ(page.value("all").toList().size(), 6);
      EXPECT_EQ(join(*as, room).msg, full);
    }
    for (const char* isreduce : {"1", "0"}) {
      const Reply ordered =
          replyOf(as->plain("/wlp/alipay/createOrder.do", seatOrder(*as, isreduce, "PM502")));
      EXPECT_FALSE(ordered.ok());
      EXPECT_EQ(ordered.msg, full) << "isreduce " << isreduce;
    }
  }
  // One page, and the page after it empty.
  const QVariantMap next = first->encoded(kRoomPage, inRoom(*first, "PM500"), {{"currpage", "1"}});
  EXPECT_EQ(next.value("totalpages").toInt(), 1);
  EXPECT_TRUE(next.value("data").toMap().value("all").toList().isEmpty());

  // PM501's time comes with the sample's two entries: drawn, not full.
  EXPECT_EQ(roomPage(*second, "PM501").value("repayJoin").toInt(), SandboxRooms::kJoinsPerUser);
  moveClockTo(112200 * 1000);
  const QVariantMap drawn = roomPage(*second, "PM501");
  EXPECT_EQ(drawn.value("isopen").toInt(), 1);
  EXPECT_EQ(drawn.value("repayJoin").toInt(), 0);
  EXPECT_EQ(join(*second, "PM501").msg, "该房间已开奖");
}

}  // namespace
