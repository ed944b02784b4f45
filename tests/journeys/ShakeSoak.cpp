#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include "JourneyApp.h"
#include "platform/ui/Animation.h"
#include "platform/ui/StallWatch.h"
#include "platform/ui/TextField.h"

// The shake flows on real time, as a new user meets them: run by hand, not by
// ctest, as many times as wanted, beside a busy machine:
//
//   scripts/soak --test test_journeys --runs 40 --jobs 4 --
//       --gtest_also_run_disabled_tests --gtest_filter=DISABLED_ShakeSoak.*
//
// (one line).
//
// Each run is a process of its own, so a new app folder and a first sound of
// the process. The app starts as main starts it, on real time (its timers,
// animations and the rating prompt two minutes after the start), with the
// stall watch on; after the first launch and the sign-in it waits until
// FL_SOAK_FIRST_SHAKE seconds after the start (90 by default, as the user who
// found the stall; "60-115" picks one at random in that span), then shakes:
// the home's wheel, then through ad codes the slot machine (222222), the
// nine-grid (33333333) and another wheel (888888). Each flow's time from the
// shake to its result panel is printed, with the stalls the watch logs, and
// the run fails when a panel is late or the watch saw a stall of more than a
// second.
namespace {

// From the shake to the result panel, as the app stages each game, with room
// for the request and the panel's own appearance on a busy machine.
constexpr double kWheelSeconds = 7.4 + 2;
constexpr double kSlotSeconds = 5 + 1.2 + 2;
constexpr double kNineSeconds = 7 + 4.5 + 1 + 2;

double firstShakeSeconds() {
  const QString wanted = qEnvironmentVariable("FL_SOAK_FIRST_SHAKE", "90");
  const QStringList span = wanted.split('-');
  const double from = span.value(0).toDouble();
  if (span.size() < 2) return from;
  const double to = span.value(1).toDouble();
  return from + QRandomGenerator::global()->bounded(1.0) * std::max(0.0, to - from);
}

// The hint of the ad-code entry.
const QString kCodeHint = QStringLiteral("输入商家提供的摇奖码,进入摇奖活动");

class ShakeSoakRun {
 public:
  explicit ShakeSoakRun(JourneyApp& app) : m_app(app) { m_sinceStart.start(); }

  double sinceStart() const { return m_sinceStart.elapsed() / 1000.0; }

  // The rating prompt, whenever it has come up, is declined.
  void declinePrompt() {
    if (!m_app.shows("残忍拒绝")) return;
    std::printf("soak: the rating prompt is up at %.1f s\n", sinceStart());
    m_app.tapText("残忍拒绝");
    m_app.run(0.5);
  }

  // Shakes and waits for the result panel; its time in seconds, or -1.
  double shakeToPanel(const char* flow, double expected) {
    declinePrompt();
    m_app.waitUntilSettled();
    QElapsedTimer took;
    took.start();
    const double at = sinceStart();
    m_app.shake();
    // Twice the staged time at least, and a minute: a stall shows as a late
    // panel, not as a run that gave up before it.
    // Shown, even while the rating prompt covers it.
    const bool shown = m_app.waitFor([&] { return m_app.findShown("下一个") != nullptr; },
                                     std::max(60.0, 2 * expected));
    const double seconds = took.elapsed() / 1000.0;
    std::printf("soak: %s shaken at %.1f s after the start: result panel %s after %.2f s\n", flow,
                at, shown ? "shown" : "NOT shown", seconds);
    EXPECT_TRUE(shown) << flow << ": no result panel; visible: "
                       << m_app.visibleTexts().join(" | ").toStdString();
    EXPECT_LE(seconds, expected) << flow << ": the result panel came late";
    m_app.run(1);
    declinePrompt();
    return shown ? seconds : -1;
  }

  // Taps what shows `text` once the screen is still, the rating prompt
  // declined first; false when nothing the user sees shows it. (A tap that
  // the prompt took meanwhile goes to its backdrop: the callers try again.)
  bool tapIfSeen(const QString& text) {
    declinePrompt();
    m_app.waitUntilSettled();
    View* view = m_app.find(text);
    if (!view) return false;
    m_app.tap((JourneyApp::shownFrameOf(view) & QRectF(0, 0, 375, 667)).center());
    return true;
  }

  // Types `text` into the field that shows `shown`, as tapIfSeen() taps;
  // false when no field the user sees shows it or the tap did not give it
  // the keyboard.
  bool fillIfSeen(const QString& shown, const QString& text) {
    declinePrompt();
    m_app.waitUntilSettled();
    auto* field = qobject_cast<TextField*>(m_app.find(shown));
    if (!field) return false;
    m_app.tap((JourneyApp::shownFrameOf(field) & QRectF(0, 0, 375, 667)).center());
    if (QApplication::focusWidget() != field->lineEdit()) return false;
    QTest::keyClick(field->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(field->lineEdit(), text);
    m_app.run(0.1);
    return true;
  }

  // After the first shake's panel: the tips a new user passes (the panel
  // moved on with "下一个", the see-the-advertiser tip's coin flicked up to
  // the ad's detail, and back), until the home shows with no tip.
  void passHomeTips() {
    for (int step = 0; step < 12; ++step) {
      declinePrompt();
      if (tapIfSeen("下一个")) {
        m_app.run(2);
      } else if (m_app.shows("tip_seemerchant")) {
        m_app.drag({83, 628}, {83, 300}, 0.3, 10);
        m_app.run(1.5);
      } else if (m_app.shows("商家商品/奖品")) {
        tapIfSeen("back_btn_w");
        m_app.run(1);
      } else if (m_app.shows("home_ad_scan")) {
        return;
      } else {
        m_app.run(1);
      }
    }
  }

  // Through the home's scan button: the code typed, its room open.
  bool openCode(const QString& code) {
    for (int step = 0; step < 8; ++step) {
      if (m_app.shows("摇奖码房间")) return true;
      if (!m_app.find(kCodeHint)) {
        tapIfSeen("home_ad_scan");
        m_app.run(1);
        continue;
      }
      for (const QString& text : {QStringLiteral("请输入摇奖码"), QStringLiteral("222222"),
                                  QStringLiteral("33333333"), QStringLiteral("888888")})
        if (fillIfSeen(text, code)) break;
      tapIfSeen("确定");
      m_app.waitFor([&] { return m_app.shows("摇奖码房间") || m_app.shows("残忍拒绝"); }, 5);
    }
    return m_app.shows("摇奖码房间");
  }

  // From a result panel in a code's room back to the code entry: the panel
  // moved on, the alert that asks for another code closed, and back.
  void leaveRoom() {
    for (int step = 0; step < 8 && !m_app.find(kCodeHint); ++step) {
      if (!tapIfSeen("下一个") && !tapIfSeen("确定")) tapIfSeen("back_btn_w");
      m_app.run(1);
    }
  }

 private:
  JourneyApp& m_app;
  QElapsedTimer m_sinceStart;
};

}  // namespace

TEST(DISABLED_ShakeSoak, FlowsOnRealTime) {
  if (!StallWatch::compiledIn()) GTEST_SKIP() << "this build has no stall watch";
  // Its lines among the app's log, in order.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const double firstShake = firstShakeSeconds();
  StallWatch watch;
  {
    JourneyApp app("ShakeSoak", JourneyApp::Clock::Real);
    ShakeSoakRun run(app);
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.startSignedIn());
    std::printf("soak: signed in at %.1f s after the start; first shake at %.1f s\n",
                run.sinceStart(), firstShake);
    while (run.sinceStart() < firstShake)
      app.run(std::min(1.0, firstShake - run.sinceStart()));

    // The home's wheel: the first shake, with the shake tip up.
    run.shakeToPanel("wheel (home, first shake)", kWheelSeconds);
    run.passHomeTips();

    const struct {
      const char* flow;
      const char* code;
      double expected;
    } flows[] = {{"slot machine (222222)", "222222", kSlotSeconds},
                 {"nine-grid (33333333)", "33333333", kNineSeconds},
                 {"wheel (888888)", "888888", kWheelSeconds}};
    for (const auto& f : flows) {
      ASSERT_TRUE(run.openCode(f.code)) << f.flow;
      run.shakeToPanel(f.flow, f.expected);
      run.leaveRoom();
    }
    // Past the rating prompt's time at least, so that it comes in every run.
    while (run.sinceStart() < 125) {
      app.run(1);
      run.declinePrompt();
    }
    run.declinePrompt();
    app.run(1);
  }
  std::printf(
      "soak: longest wait of the UI thread %d ms, longest an animation under way stood still %d "
      "ms\n",
      watch.longestEventGapMs(), watch.longestFrameGapMs());
  EXPECT_LE(watch.longestEventGapMs(), StallWatch::kLimitMs);
  EXPECT_LE(watch.longestFrameGapMs(), StallWatch::kLimitMs);
  AnimationClock::useManualClock(false);
}
