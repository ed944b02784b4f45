#include <cmath>
#include <functional>

#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

namespace {

// How often the sandbox was asked for `path`.
int asked(JourneyApp& app, const QString& path) {
  int n = 0;
  for (const HttpRequest& request : app.server().received())
    if (request.path.endsWith(path)) ++n;
  return n;
}

// A finger put down at `from` and moved by `by` in small steps; not lifted.
void dragHeld(JourneyApp& app, const QPointF& from, const QPointF& by) {
  app.press(from);
  for (int i = 1; i <= 12; ++i) {
    AnimationClock::advance(0.03);
    app.move(from + by * (i / 12.0));
  }
}

// Pulls the list down by the row `row()` finds and holds it: the row follows
// the finger; let go, the list asks the server for its first page again and
// settles back where it was (the refreshed list shows its rows anew).
void pullToRefresh(JourneyApp& app, const std::function<View*()>& row, const QString& path) {
  ASSERT_TRUE(app.waitUntilSettled());
  ASSERT_TRUE(row());
  const QPointF from = JourneyApp::frameOf(row()).center();
  const auto rowAt = [&](const std::function<bool(double)>& y) {
    View* shown = row();
    return shown && y(JourneyApp::frameOf(shown).center().y());
  };
  const int before = asked(app, path);
  dragHeld(app, from, {0, 200});
  EXPECT_TRUE(app.waitFor([&] { return rowAt([&](double y) { return y > from.y() + 60; }); }, 2))
      << "the list does not follow a pull";
  app.shot("pulled");
  app.release(from + QPointF(0, 200));
  EXPECT_TRUE(app.waitFor([&] { return asked(app, path) > before; }, 5))
      << "a pull does not refresh the list";
  EXPECT_TRUE(app.waitFor([&] {
    return rowAt([&](double y) { return std::abs(y - from.y()) < 1; });
  })) << "the list does not settle back after the refresh";
}

// Drags the list up from `from` until `text` shows (at most `tries` drags).
bool dragUpUntil(JourneyApp& app, const QPointF& from, const QString& text, int tries = 4) {
  // Dragged until the row is there once the list is still (a row passed
  // while the list bounces back does not count).
  for (int i = 0; i < tries && !app.shows(text); ++i) {
    app.drag(from, from - QPointF(0, 260), 0.4, 12);
    app.waitUntilSettled();
  }
  return app.waitForText(text, 1);
}

}  // namespace

// Lists whose rows fit the screen: 我的奖金 pulls and pages, 我的摇币 pages
// to its last month and its header comes back, a 博奖 history tab of two
// rooms pulls; on the profile a drag that starts on a text field scrolls.
JOURNEY(ShortLists, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());

  // 我的奖金: its first page fits.
  ASSERT_TRUE(app->tapText("我的"));
  ASSERT_TRUE(app->tapText("我的奖金"));
  ASSERT_TRUE(app->waitForText("12月"));
  // The screen slides in: the row is where the finger goes once it is still.
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("bonus");
  const QPointF bonusRow = JourneyApp::frameOf(app->find("12月")).center();
  pullToRefresh(
      *app, [&] { return app->find("12月"); }, "bonusByMonth.do");
  // A drag up at the end brings the next page: October.
  EXPECT_TRUE(dragUpUntil(*app, bonusRow, "10月", 2)) << "the second page never loads";
  app->shot("bonus-paged");
  ASSERT_TRUE(app->tapText("back_btn_w"));

  // 我的摇币: paged to its last month (September 2014, down to its oldest row
  // 注册奖励), then dragged back down; the header with its buttons is whole
  // again. A coin won by the shake adds a row dated today above the samples,
  // in a month section of its own: rows are found by their names, not by
  // month titles.
  ASSERT_TRUE(app->waitForText("设置"));
  ASSERT_TRUE(app->tapText("摇币"));
  ASSERT_TRUE(app->waitForText("积分墙下载应用"));
  ASSERT_TRUE(app->waitForText("充值"));
  // The screen slides in: the row is where the finger goes once it is still.
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("coins");
  const QPointF coinRow = JourneyApp::frameOf(app->find("积分墙下载应用")).center();
  EXPECT_TRUE(dragUpUntil(*app, coinRow, "注册奖励", 6)) << "the last month is never reached";
  app->shot("coins-paged");
  // The header opens only while the list is pulled below its top: a button
  // cut by the half-open header is not back yet.
  const auto whole = [&](const QString& text) {
    View* button = app->find(text);
    return JourneyApp::wholeInSight(button) &&
           JourneyApp::shownFrameOf(button) == JourneyApp::frameOf(button);
  };
  const auto headerOpen = [&] { return whole("充值") && whole("兑换"); };
  for (int i = 0; i < 8 && !headerOpen(); ++i) {
    app->drag({187, 300}, {187, 620}, 0.4, 12);
    app->waitFor(headerOpen, 2);
  }
  app->shot("coins-top");
  EXPECT_TRUE(headerOpen()) << "the header stays collapsed";
  ASSERT_TRUE(app->tapText("back_btn_w"));

  // 我的博奖: the drawn rooms' tab lists the user's rooms; it pulls, followed
  // by the first room's name (every row reads "...中奖】"). The menu is still
  // the user's own (its switch reads "菜单"): a screen opened over it leaves it so.
  ASSERT_TRUE(app->waitForText("设置"));
  ASSERT_TRUE(app->waitForText("菜单"));
  ASSERT_TRUE(app->tapText("我的博奖"));
  ASSERT_TRUE(app->tapText("已开奖"));
  ASSERT_TRUE(app->waitFor([&] { return app->findContaining("中奖】"); }));
  app->shot("history-drawn");
  ASSERT_TRUE(app->waitForText("运动手环"));
  pullToRefresh(
      *app, [&] { return app->find("运动手环"); }, "queryHistoryRoom.do");
  ASSERT_TRUE(app->tapText("back_btn_w"));

  // The profile: a drag that starts on the nickname field scrolls the page.
  ASSERT_TRUE(app->waitForText("设置"));
  ASSERT_TRUE(app->waitForText("菜单"));
  ASSERT_TRUE(app->tapText("个人资料"));
  ASSERT_TRUE(app->waitForText("摇一摇达人"));
  ASSERT_TRUE(app->waitUntilSettled());
  View* nickname = app->find("摇一摇达人");
  const QPointF start = JourneyApp::frameOf(nickname).center();
  app->shot("profile");
  app->drag(start, start - QPointF(0, 250), 0.4, 12);
  EXPECT_TRUE(
      app->waitFor([&] { return JourneyApp::frameOf(nickname).center().y() < start.y() - 100; }, 3))
      << "a drag from the field does not scroll the profile";
  app->shot("profile-scrolled");
}
