#include <QDateTime>
#include <QPointF>
#include <QRectF>

#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "platform/ui/View.h"
#include "server/SandboxDice.h"

namespace {

const QString kPrize = QStringLiteral("iPhone 6 手机");

// A dice seed of the sandbox under which the second account's throws in the
// first room beat everything else there: the first account's two throws
// (then three dice each) and the 9 the sample gave it. The sandbox's draws
// repeat from run to run, so the room goes to the second account.
qint64 seedForTheSecondAccount() {
  SandboxServer dice;
  for (qint64 start = 1;; ++start) {
    dice.state().insert("diceSeed", start);
    int totals[4] = {};
    for (int& total : totals)
      total = SandboxDice::throwDice(dice).total;
    if (qMax(totals[2], totals[3]) > qMax(9, qMax(totals[0], totals[1]))) return start;
  }
}

// The prize count the menu's header shows, above "奖品"; -1 when none shows.
int prizeCountShown(JourneyApp& app) {
  const View* caption = app.find("奖品");
  if (!caption) return -1;
  const QRectF frame = JourneyApp::frameOf(caption);
  bool ok = false;
  const int count = app.textNear(QPointF(frame.center().x(), frame.top() - 11)).toInt(&ok);
  return ok ? count : -1;
}

// In the unopened room: "再来一发", asked and confirmed; the dice land and
// their alert is closed.
bool joinAgain(JourneyApp& app, const QString& shot) {
  if (!app.tapText("bo_room_shake_again") || !app.waitForText("再来一发") ||
      !app.findContaining("再掷一次需要消耗"))
    return false;
  if (!app.tapText("再来一发")) return false;
  if (!app.waitFor([&] { return app.findContaining("恭喜摇得"); }, 10) || !app.waitUntilSettled())
    return false;
  app.shot(shot);
  return app.tapText("取消") && app.waitFor([&] { return !app.findContaining("恭喜摇得"); });
}

}  // namespace

// Two accounts fill the first coin room (6 seats; the sample holds two
// entries): the first joins twice more from its room, the second joins from
// the lobby and once more from the room, which fills it and has it drawn:
// the full room offers no more throw. The second account, the highest
// thrower, finds the room under "已开奖" with "【恭喜中奖】" and the moment it
// filled, and in it "已中奖" and all six throws; the menu's prize count has
// risen by one, the pool greets it with the room's prize and lists it first
// under "未兑换".
JOURNEY(RoomDrawToWinnersPool, nullptr) {
  app->server().state().insert("diceSeed", seedForTheSecondAccount());
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());

  // The first account: into its room, two more throws.
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(app->tapText("进入房间", 15));
  ASSERT_TRUE(app->waitForText("博奖房间"));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("first-room");
  ASSERT_TRUE(joinAgain(*app, "first-throw-1"));
  ASSERT_TRUE(joinAgain(*app, "first-throw-2"));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("first-room-done");
  ASSERT_TRUE(app->tapText("back_btn_w"));
  ASSERT_TRUE(app->waitForText("我的博奖"));

  // The second account, signed in from the menu.
  ASSERT_TRUE(JourneySteps::switchToSecondAccount(*app));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("second-account");
  const int countBefore = prizeCountShown(*app);
  ASSERT_GE(countBefore, 0) << app->visibleTexts().join(" | ").toStdString();

  // From the lobby: a throw, then into the room for the throw that fills it.
  ASSERT_TRUE(app->tapText("博奖"));
  ASSERT_TRUE(app->tapText("点击博奖", 15));
  ASSERT_TRUE(app->tapText("参与博奖"));
  ASSERT_TRUE(app->waitFor([&] { return app->findContaining("恭喜摇得"); }, 10));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("second-throw-1");
  ASSERT_TRUE(app->tapText("去查看"));
  ASSERT_TRUE(app->waitForText("博奖房间"));
  ASSERT_TRUE(app->waitUntilSettled());
  // Some minutes later on the server's clock, the throw that fills the room
  // has it drawn then: the date the server's clock reads at that moment
  // (the wall clock's date when its rooms were loaded, moved on by the time
  // its clock has run since).
  app->passServerTime(10 * 60);
  const QVariantMap anchor = app->server().state().value("rooms/clock").toMap();
  ASSERT_FALSE(anchor.isEmpty());
  const QDateTime filled =
      QDateTime::fromMSecsSinceEpoch(anchor.value("wallMs").toLongLong() + app->serverTime() -
                                     anchor.value("clockMs").toLongLong());
  ASSERT_TRUE(joinAgain(*app, "second-throw-2"));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("room-full");
  EXPECT_TRUE(app->shows("6人参与/还差0人")) << app->visibleTexts().join(" | ").toStdString();
  // No join left in the full room: nothing offers one more throw.
  EXPECT_TRUE(app->waitForText("等待开奖")) << app->visibleTexts().join(" | ").toStdString();
  EXPECT_FALSE(app->shows("再来一发"));
  EXPECT_FALSE(app->shows("bo_room_shake_again"));

  // The history: drawn, won.
  ASSERT_TRUE(app->tapText("back_btn_w"));
  ASSERT_TRUE(app->tapText("我的博奖"));
  ASSERT_TRUE(app->tapText("已开奖"));
  ASSERT_TRUE(app->waitForText(kPrize));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("history");
  const QPointF row = JourneySteps::topMost(*app, kPrize, QRectF(0, 108, 375, 559));
  ASSERT_FALSE(row.isNull());
  // Its state beside its name, and below them the moment the last throw
  // filled it (to the second, as the row tells it), not the room's own time
  // a day later nor the moment the rooms were loaded.
  EXPECT_TRUE(app->textsIn(QRectF(0, row.y() - 11, 375, 22)).contains("【恭喜中奖】"))
      << app->visibleTexts().join(" | ").toStdString();
  EXPECT_TRUE(app->textsIn(QRectF(0, row.y() + 11, 375, 34))
                  .contains("开奖时间:" + filled.toString("yyyy-MM-dd HH:mm:ss")))
      << "filled at " << filled.toString(Qt::ISODate).toStdString()
      << "; visible: " << app->visibleTexts().join(" | ").toStdString();
  app->tap(row);
  ASSERT_TRUE(app->waitForText("已中奖")) << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("opened-room");
  EXPECT_TRUE(app->shows("幸运星")) << app->visibleTexts().join(" | ").toStdString();
  // Every one of the six throws below the header, each with its points,
  // beside the total.
  EXPECT_TRUE(app->shows("总参与人数:6")) << app->visibleTexts().join(" | ").toStdString();
  int throwsShown = 0;
  for (const QString& text : app->textsIn(QRectF(0, 256, 375, 667 - 70 - 256))) {
    bool number = false;
    const int points = text.toInt(&number);
    throwsShown += number && points >= 3 && points <= 18;
  }
  EXPECT_EQ(throwsShown, 6) << app->visibleTexts().join(" | ").toStdString();

  // Back to the lobby; the menu counts one prize more.
  ASSERT_TRUE(app->tapText("back_btn_w"));
  ASSERT_TRUE(app->waitForText("已开奖"));
  ASSERT_TRUE(app->tapText("back_btn_w"));
  ASSERT_TRUE(app->waitForTextGone("已开奖"));
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->waitFor([&] { return prizeCountShown(*app) == countBefore + 1; }, 10))
      << "the menu counts " << prizeCountShown(*app) << ", before " << countBefore;
  app->shot("menu-counted");

  // The pool greets with the room's prize and lists it first under "未兑换".
  ASSERT_TRUE(app->tapText("奖品"));
  ASSERT_TRUE(app->waitForText("恭喜你获得新奖品"));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("greeting");
  EXPECT_TRUE(app->shows(kPrize)) << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->tapText("确定"));
  ASSERT_TRUE(app->waitForTextGone("恭喜你获得新奖品"));
  const QRectF list(0, 108, 375, 559);
  ASSERT_TRUE(app->waitFor([&] { return !JourneySteps::topMost(*app, kPrize, list).isNull(); }))
      << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("pool");
  EXPECT_LT(JourneySteps::topMost(*app, kPrize, list).y(), list.top() + 230) << "not the first row";
}
