#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "server/SandboxServer.h"

class AppLauncher;
class View;
class Window;

// The whole app, started as main starts it (the launcher with every area),
// offscreen at 375 x 667 against the in-process sandbox, with the app home of
// this process (each journey runs in a process of its own). It is driven only
// at window points and checked only by what is visible there; after every
// step it saves a picture to build/screens/journeys/<journey>/NN-step.png.
class JourneyApp {
 public:
  // The app's clock: the journey's own (below), or real time, for a soak that
  // runs the app as it runs on a phone (the waits then pass on the wall clock,
  // and the rating prompt comes two minutes after the start, as at a new
  // user's first launch).
  enum class Clock { Journey, Real };
  explicit JourneyApp(const QString& journey, Clock clock = Clock::Journey);
  ~JourneyApp();

  // A journey across a crash (JourneyRunner.h): the app home both launches
  // share, and the file that carries the sandbox's state from the kill to
  // the next launch (read by start() when it is there): what its routes keep,
  // its clock, and the accounts' coins, bonus and prizes; not its sign-ins.
  static constexpr const char* kAppHomeVariable = "FL_JOURNEY_APP_HOME";
  static constexpr const char* kSandboxStateVariable = "FL_JOURNEY_SANDBOX_STATE";
  // Keeps the sandbox's state for the next launch and kills this process
  // with SIGKILL, as the system ends an app: nothing is written on the way out.
  [[noreturn]] void crash();

  // Starts the sandbox and the app; false (with a failure) when either cannot.
  bool start(const QStringList& extraArguments = {});
  SandboxServer& server() { return m_server; }

  // A frame of the animation clock.
  static constexpr double kFrameSeconds = 1.0 / 30;

  // Time: the animation clock moves frame by frame. Before each frame the
  // requests in flight are given the real time they need (the clock held), so
  // what a step of the clock shows never depends on how busy the machine is.
  // While nothing moves and nothing is awaited it goes on to the app's next
  // timer at once (run() and the waits), as nothing can change before it.
  // Requests the sandbox keeps back on purpose (delayRequests(),
  // holdAnswers()) are not waited for: the app's own time-outs end them on
  // this clock.
  void run(double seconds);
  // The server's clock (http().now(): what the sandbox's timers read, such as
  // a payment settling, a card trade finishing or failing, a room's draw and
  // refunds, an order's deadline, the day of its tasks) stands still unless the
  // journey moves it here, at the step where the user waits for the server.
  // It moves on by `seconds` in steps of the server's own due timer, running
  // each task that falls due on the way at its time; the app's clock does not
  // move. So what the server has done by a step never depends on how long the
  // steps before it took, on this machine or in waitFor()'s fallback on real
  // time. The server keeps idle connections open meanwhile (as a deployment
  // keeps them longer than the app does): the app's kept-alive connections
  // expire on real time, and a jump of this clock must not close one under it.
  void passServerTime(double seconds);
  // The time on the server's clock, in milliseconds.
  qint64 serverTime() const { return m_serverClockMs; }
  // Runs frames until nothing moves and nothing is awaited: no request in
  // flight and no animation under way, two frames in a row (at most
  // `maxSeconds` of the clock). Repeating animations (spinners, marquees) do
  // not count. False, with a failure, when it never settles.
  bool waitUntilSettled(double maxSeconds = 15);
  // Runs frames until `done` is true, at most `maxSeconds` of the clock.
  // Then, for a renderer or a reply on a busy machine, as much real time
  // again with the clock keeping real time (held while requests are in flight).
  bool waitFor(const std::function<bool()>& done, double maxSeconds = 15);
  // Runs events in real time with the clock standing still until `done`, at
  // most `maxSeconds`: for what draws on its own time (the payment page's
  // renderer), so that the app's timers (the payment window's notice) do not
  // run ahead of it on a busy machine.
  bool waitWithClockStill(const std::function<bool()>& done, double maxSeconds = 30);
  // Waits until something visible shows exactly `text` (or its picture, or its
  // accessible name) and the screen has settled (Settle.h), or until nothing
  // does and the screen has settled.
  bool waitForText(const QString& text, double maxSeconds = 15);
  bool waitForTextGone(const QString& text, double maxSeconds = 15);

  // What the user sees. The window in front (a payment sheet, or the app's).
  Window* window() const;
  Window* frontWindow() const;
  // The front-most view the user sees showing `text` exactly: a label's text,
  // a button's title, a text field's text or placeholder, a picture's name or
  // an accessible name; nullptr when none is visible.
  View* find(const QString& text) const;
  // A view showing `text` that is shown but may be covered (to tap where the
  // user sees it through a dimmed layer); nullptr when none is shown.
  View* findShown(const QString& text) const;
  // The same, for a text that contains `part`.
  View* findContaining(const QString& part) const;
  bool shows(const QString& text) const { return find(text) != nullptr; }
  // Every text visible now, front-most last (for failure messages).
  QStringList visibleTexts() const;
  // The text shown by a view (label, button, field), or a null text.
  static QString textOf(const View* view);
  // The view a tap at this window point reaches.
  View* viewAt(const QPointF& windowPoint) const;
  // The visible texts whose centre lies inside `rect` (window points), top to
  // bottom, left to right.
  QStringList textsIn(const QRectF& rect) const;
  // The visible text whose centre lies nearest `point` within `radius`.
  QString textNear(const QPointF& point, double radius = 12) const;
  // Whether all of a view lies inside the screen.
  static bool wholeInSight(const View* view);
  // A view's frame in window points.
  static QRectF frameOf(const View* view);
  // The part of it its superviews let show (each clips what it holds).
  static QRectF shownFrameOf(const View* view);

  // Input at window points of the front window. A tap, a drag and a long
  // press first wait until the screen has settled, as a user waits for the
  // screen to be still before touching it; press, move and release are raw.
  void press(const QPointF& point);
  void move(const QPointF& point);
  void release(const QPointF& point);
  void tap(const QPointF& point);
  // Taps the centre of what the user sees once the screen has settled; fails
  // the step when it is not visible then.
  bool tap(View* view);
  // Waits until a view showing `text` is visible and the screen has settled,
  // then taps it.
  bool tapText(const QString& text, double waitSeconds = 5);
  void drag(const QPointF& from, const QPointF& to, double seconds = 0.3, int steps = 10);
  void longPress(const QPointF& point, double seconds = 1.2);
  // Types into the field that has the keyboard focus.
  void type(const QString& text);
  // Taps the field showing `placeholderOrText`, clears it and types `text`.
  bool fill(const QString& placeholderOrText, const QString& text);
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // The desktop shake: Ctrl+Shift+S.
  void shake();
  // The navigation bar's back button (top left).
  void back();

  // The payment app's page (a web page in a window of its own): runs a
  // script on it and waits for its value (invalid when no page is open).
  QVariant evaluateOnPaymentPage(const QString& script);
  // Waits for the page's order, then clicks its answer button with that
  // result code (9000 pays); true when clicked.
  bool answerPaymentPage(int resultStatus);
  // The texts the payment app's window shows outside its page (its own
  // notices), when it is up and shows them.
  QStringList paymentWindowTexts() const;
  // Closes the payment app's window as the user does with its title bar's
  // close button; false when none is up.
  bool closePaymentWindow();
  // The sandbox's ledger ("/sandbox/ledger"): its entries, empty when the
  // server keeps none.
  QVariantList ledger();

  // What the phone's screen shows now: the app's window with every other
  // shown window over it, in window points.
  QImage picture() const;
  // Saves the picture of this step; returns its path.
  QString shot(const QString& step);

  // After a tap on the login screen's "登    录": the sign-in's HUD and then
  // the login screen gone, the screen settled.
  bool waitForLoginGone();
  // Sign in through the menu's login screen with a sandbox account.
  bool signInThroughMenu(const QString& phone, const QString& password);
  // Passes the first-launch guide, the announcement and the home tips.
  bool passFirstLaunch();
  // A first launch passed and signed in with the first sandbox account; the
  // menu closed again and the shake tip up.
  bool startSignedIn(const QString& phone = "13800138000", const QString& password = "sandbox123");
  // Walks the rest of the home's tips as a new user does: a shake, its result
  // moved on with "下一个", the see-the-advertiser tip's coin flicked up to
  // the ad's detail, and back. Ends on the home with no tip.
  bool passHomeTips();
  // Opens the side menu with a tap on the home's menu button.
  bool openMenu();

 private:
  // One step of the clock: a frame, or longer (idleStep()).
  void frame(double seconds = kFrameSeconds);
  // Time between two touches of a gesture: the clock moved on (the events
  // waiting then run at the next frame), or real time passing.
  void pass(double seconds);
  // How far the clock may go at once within `left` seconds.
  double idleStep(double left);
  // The app's requests in flight that the sandbox is not keeping back.
  int requestsAwaited();
  void awaitNetwork();
  void tapAt(const QPointF& point);
  // Nothing moves and nothing is awaited: a request the sandbox keeps back
  // is not awaited, as the user does not wait for it either.
  bool settled();
  void sendMouse(int type, const QPointF& point);

  QString m_journey;
  Clock m_clock;
  QString m_dir;
  int m_step = 0;
  SandboxServer m_server;
  qint64 m_serverClockMs = 0;
  // Requests in flight that awaitNetwork() has stopped waiting for.
  int m_requestsGivenUp = 0;
  std::unique_ptr<AppLauncher> m_launcher;
  bool m_pressed = false;
};
