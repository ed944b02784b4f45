#include "JourneyApp.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWebEngineView>

#include "TestEnv.h"
#include "app/AppLauncher.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/net/BaseAPI.h"
#include "core/net/ServerSettings.h"
#include "payments/AlipayPageSettings.h"
#include "platform/AlipayService.h"
#include "platform/CredentialStore.h"
#include "platform/KeyedArchive.h"
#include "platform/MainQueue.h"
#include "platform/NetworkActivity.h"
#include "platform/UserDefaults.h"
#include "platform/payapp/AlipayDesktopService.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MarqueeLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Settle.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "server/SandboxUsers.h"

namespace {

constexpr double kFrame = JourneyApp::kFrameSeconds;
// Real time given to the requests in flight before a frame goes on without them.
constexpr qint64 kNetworkWaitMs = 20000;
// Where the server's clock starts: a server that has been up a while, as the
// steady clock it reads otherwise (milliseconds since the machine started).
constexpr qint64 kServerClockStartMs = 3600 * 1000;
// The longest step of the server's clock: its due timer's period.
constexpr qint64 kServerClockStepMs = 100;

// Every view of a window in painting order (back to front).
void collect(View* view, QList<View*>& out) {
  out << view;
  for (View* sub : view->subviews())
    collect(sub, out);
}

QString pictureOf(const View* view) {
  if (auto* image = qobject_cast<const ImageView*>(view)) return image->image().name();
  if (auto* button = qobject_cast<const Button*>(view)) {
    const QString name = button->image().name();
    return name.isEmpty() ? button->backgroundImage().name() : name;
  }
  return QString();
}

bool shownChain(const View* view) {
  for (const View* v = view; v; v = v->superview()) {
    if (v->isHidden() || v->presentationAlpha() < 0.01) return false;
  }
  return true;
}

// A tap area: a button that draws nothing (no title, picture or colour).
bool drawsNothing(const View* view) {
  auto* button = qobject_cast<const Button*>(view);
  return button && button->currentTitle().isEmpty() && button->image().isNull() &&
         button->backgroundImage().isNull() && button->backgroundColor().alpha() == 0 &&
         button->borderWidth() == 0;
}

// What the user sees: visible by the kit's rule, or, where that rule counts
// a layer that takes no touches (particles over a result panel) or a tap
// area that draws nothing (a transparent button over a label) as a cover,
// reached by a tap at its centre.
bool seen(View* view) {
  if (Touch::isVisibleToUser(view)) return true;
  if (!shownChain(view)) return false;
  Window* window = view->window();
  if (!window) return false;
  const QRectF frame = view->convertRect(view->bounds(), window) & window->rect();
  if (frame.isEmpty()) return false;
  View* hit = Touch::hitView(window, frame.center());
  return hit && (hit == view || hit->isDescendantOfView(view) || view->isDescendantOfView(hit) ||
                 drawsNothing(hit));
}

}  // namespace

JourneyApp::JourneyApp(const QString& journey, Clock clock) : m_journey(journey), m_clock(clock) {
  m_dir = TestEnv::outputDir() + "/journeys/" + journey;
  QDir(m_dir).removeRecursively();
  QDir().mkpath(m_dir);
}

JourneyApp::~JourneyApp() {
  Settle::setAwaited({});
  m_launcher.reset();
  AlipayService::setShared(nullptr);
}

bool JourneyApp::start(const QStringList& extraArguments) {
  AnimationClock::useManualClock(m_clock == Clock::Journey);
  MainQueue::main().useManualClock(m_clock == Clock::Journey);
  Screen::setMainScreenSize(QSizeF(375, 667));
  ServerSettings::shared().load(ServerSettings::sampleFile());
  // After a crash: the server as it stood at the kill, its clock too.
  m_serverClockMs = kServerClockStartMs;
  const QString state = qEnvironmentVariable(kSandboxStateVariable);
  if (!state.isEmpty() && QFileInfo::exists(state)) {
    const std::optional<QVariantMap> kept = KeyedArchive::read(state);
    if (!kept) {
      ADD_FAILURE() << "the sandbox's state of the first launch does not read";
      return false;
    }
    m_server.state() = kept->value("server").toMap();
    m_serverClockMs = kept->value("clockMs").toLongLong();
    // The accounts' coins, bonus and prizes as they stood (their histories
    // are in the state); sign-ins are not kept: the app signs in again.
    const QVariantMap money = kept->value("accounts").toMap();
    for (auto it = money.cbegin(); it != money.cend(); ++it)
      if (QVariantMap* account = SandboxUsers::of(m_server).byAccountId(it.key()))
        for (const auto& [field, value] : it->toMap().asKeyValueRange())
          account->insert(field, value);
  }
  // The server's clock is the journey's (passServerTime()); with it standing
  // still between jumps, no idle time-out is kept (see passServerTime()).
  m_server.http().setClock([this] { return m_serverClockMs; });
  m_server.http().setIdleTimeout(0);
  // The screen has settled without the answers the sandbox keeps back.
  Settle::setAwaited([this] { return requestsAwaited(); });
  if (!m_server.start(0)) {
    ADD_FAILURE() << "the sandbox did not start";
    return false;
  }
  ServerSettings::shared().setBaseURL(m_server.baseURL());
  qputenv("FL_SERVER_URL", m_server.baseURL().toUtf8());
  // As main does: the payment app is the payment page in a window of its own.
  AlipayService::setShared(std::make_unique<AlipayDesktopService>(alipayPageSettings));
  // The rating prompt comes two minutes of the app's clock after a start;
  // how long a journey's waits run varies, so it would cut in at any step.
  // Journeys start as if it had been asked an hour ago.
  if (m_clock == Clock::Journey)
    UserDefaults::standard().set(FLLiteralDefaultsKeys::kShouldAppraiseTime,
                                 QDateTime::currentDateTime().addSecs(-3600));
  m_launcher = std::make_unique<AppLauncher>();
  if (!m_launcher->start(QStringList{"fernlight"} + extraArguments)) {
    ADD_FAILURE() << "the app did not start";
    return false;
  }
  // The platform keychain is not there headless; the app's passwords stay in memory.
  CredentialStore::setShared(std::make_shared<InMemoryCredentialStore>());
  if (window()) {
    window()->activateWindow();
    QApplication::setActiveWindow(window());
  }
  run(0.5);
  return window() != nullptr;
}

void JourneyApp::crash() {
  const QString state = qEnvironmentVariable(kSandboxStateVariable);
  QVariantMap money;
  for (const QVariantMap* account : SandboxUsers::of(m_server).accounts()) {
    QVariantMap fields;
    for (const char* field : {"allpoints", "totalbonus", "prizecount"})
      fields.insert(field, account->value(field));
    money.insert(account->value("accountId").toString(), fields);
  }
  if (!state.isEmpty() &&
      !KeyedArchive::write(
          state, {{"server", m_server.state()}, {"clockMs", m_serverClockMs}, {"accounts", money}}))
    ADD_FAILURE() << "the sandbox's state could not be kept";
  std::fflush(nullptr);
  ::kill(::getpid(), SIGKILL);
  std::abort();
}

int JourneyApp::requestsAwaited() {
  const HttpServer& http = m_server.http();
  return std::max(0,
                  NetworkActivity::inFlight() - http.connectionsDelayed() - http.connectionsHeld());
}

void JourneyApp::awaitNetwork() {
  // The sandbox shares this thread; Qt's network thread and the picture
  // decoders do not. The clock stands still meanwhile: the app's timers
  // (a request's time-out among them) see no time pass while the machine is
  // merely slow. A request the sandbox keeps back is not waited for: its
  // answer comes only when the journey lets it, and until then the app's
  // time-out runs on this clock. A request that never ends is given up on
  // after a while, once: from then on the clock moves again (its time-out
  // can end it) and only requests beyond it are waited for.
  m_requestsGivenUp = std::min(m_requestsGivenUp, requestsAwaited());
  if (requestsAwaited() <= m_requestsGivenUp) return;
  QElapsedTimer wall;
  wall.start();
  while (requestsAwaited() > m_requestsGivenUp && wall.elapsed() < kNetworkWaitMs) {
    QEventLoop idle;
    QTimer::singleShot(2, &idle, &QEventLoop::quit);
    idle.exec();
    AnimationClock::advance(0);
  }
  if (requestsAwaited() <= m_requestsGivenUp) return;
  // The sandbox answers at once: one still unanswered is a fault, told here.
  m_requestsGivenUp = requestsAwaited();
  const HttpServer& http = m_server.http();
  ADD_FAILURE() << m_requestsGivenUp << " requests did not end within " << kNetworkWaitMs / 1000
                << " s; the clock moves on. In flight: "
                << NetworkActivity::describe().join(", ").toStdString()
                << ". The sandbox: " << http.connectionCount() << " connections, "
                << http.connectionsHeld() << " answers held, " << http.connectionsDelayed()
                << " requests delayed, " << http.heldRequestBytes() << " request bytes unread";
}

void JourneyApp::frame(double seconds) {
  if (m_clock == Clock::Real) {
    QDeadlineTimer end(qint64(std::llround(seconds * 1000)), Qt::PreciseTimer);
    do {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                      int(std::max<qint64>(1, end.remainingTime())));
    } while (!end.hasExpired());
    return;
  }
  awaitNetwork();
  AnimationClock::advance(seconds);
  for (int i = 0; i < 4; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
  MainQueue::main().drain();
}

void JourneyApp::pass(double seconds) {
  if (m_clock == Clock::Real)
    frame(seconds);
  else
    AnimationClock::advance(seconds);
}

void JourneyApp::passServerTime(double seconds) {
  const qint64 end = m_serverClockMs + std::max<qint64>(0, std::llround(seconds * 1000));
  while (m_serverClockMs < end) {
    m_serverClockMs = std::min(end, m_serverClockMs + kServerClockStepMs);
    m_server.runDueTasks();
  }
  // What those tasks left for at once (a notification after a settlement).
  m_server.runDueTasks();
}

namespace {
bool webPageShown() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (qobject_cast<QWebEngineView*>(w)) return true;
    for (QWebEngineView* view : w->findChildren<QWebEngineView*>())
      if (view->isVisible()) return true;
  }
  return false;
}
}  // namespace

double JourneyApp::idleStep(double left) {
  // While nothing moves and nothing is awaited, nothing changes until the
  // app's next timer (a later read, a time-out, a countdown's tick): the
  // clock goes on to it at once, as the phone's time passes while its screen
  // stands still, instead of frame by frame. A frame still goes by at least.
  // A web page loads and answers on its own time, not this clock: while one
  // is on screen the clock keeps to frames.
  if (m_clock == Clock::Real || !settled() || webPageShown()) return kFrame;
  const std::optional<double> next = MainQueue::main().nextDueIn();
  return std::max(kFrame, std::min(left, next.value_or(left)));
}

void JourneyApp::run(double seconds) {
  double left = std::max(seconds, kFrame);
  while (left > kFrame / 2) {
    const double step = idleStep(left);
    frame(step);
    left -= step;
  }
}

bool JourneyApp::settled() {
  return Settle::isSettled();
}

bool JourneyApp::waitUntilSettled(double maxSeconds) {
  int calm = 0;
  for (double t = 0; t <= maxSeconds; t += kFrame) {
    calm = settled() ? calm + 1 : 0;
    if (calm >= 2) return true;
    frame();
  }
  ADD_FAILURE() << "the screen did not settle in " << maxSeconds
                << " s: " << AnimationClock::underWay() << " animations under way, "
                << NetworkActivity::inFlight() << " requests in flight ("
                << NetworkActivity::describe().join(", ").toStdString()
                << "); visible: " << visibleTexts().join(" | ").toStdString();
  return false;
}

bool JourneyApp::waitFor(const std::function<bool()>& done, double maxSeconds) {
  for (double t = 0; t <= maxSeconds;) {
    if (done()) return true;
    const double step = idleStep(maxSeconds - t + kFrame);
    frame(step);
    t += step;
  }
  // The web page's renderer and the sandbox's replies do not follow the
  // animation clock: on a busy machine they can need more real time than
  // those frames took. Give them as much real time again, the clock keeping
  // real time as on the phone, so that what a late reply starts (an alert
  // fading in) is seen, before calling it a failure. As in a frame, the clock
  // stands still while a request is awaited, so no time-out of the app runs
  // down on a busy machine; the server's clock does not move here at all.
  QElapsedTimer wall;
  wall.start();
  qint64 clockMs = 0;
  while (wall.elapsed() < qint64(maxSeconds * 1000)) {
    if (done()) return true;
    QEventLoop idle;
    QTimer::singleShot(10, &idle, &QEventLoop::quit);
    idle.exec();
    const qint64 now = wall.elapsed();
    AnimationClock::advance(requestsAwaited() == 0 ? double(now - clockMs) / 1000 : 0);
    clockMs = now;
  }
  return done();
}

bool JourneyApp::waitWithClockStill(const std::function<bool()>& done, double maxSeconds) {
  QElapsedTimer wall;
  wall.start();
  while (!done()) {
    if (wall.elapsed() > qint64(maxSeconds * 1000)) return false;
    QEventLoop idle;
    QTimer::singleShot(10, &idle, &QEventLoop::quit);
    idle.exec();
    AnimationClock::advance(0);
  }
  return true;
}

bool JourneyApp::waitForText(const QString& text, double maxSeconds) {
  // Shown, and the screen settled: what is looked at next is still.
  if (waitFor([&] { return settled() && shows(text); }, maxSeconds)) return true;
  ADD_FAILURE() << "not shown on a settled screen: \"" << text.toStdString() << "\" ("
                << AnimationClock::underWay() << " animations under way, " << requestsAwaited()
                << " replies awaited: " << NetworkActivity::describe().join(", ").toStdString()
                << "); visible: " << visibleTexts().join(" | ").toStdString();
  return false;
}

bool JourneyApp::waitForTextGone(const QString& text, double maxSeconds) {
  if (waitFor([&] { return settled() && !shows(text); }, maxSeconds)) return true;
  ADD_FAILURE() << "still shown, or the screen never settled: \"" << text.toStdString() << "\"";
  return false;
}

Window* JourneyApp::window() const {
  for (Window* w : Application::windows()) {
    if (w->rootViewController() && w->isVisible()) return w;
  }
  return nullptr;
}

Window* JourneyApp::frontWindow() const {
  const QList<Window*> windows = Application::windows();
  Window* front = nullptr;
  for (Window* w : windows) {
    if (!w->isVisible() || !w->geometry().intersects(QRect(0, 0, 375, 667))) continue;
    if (!front || w->windowLevel() >= front->windowLevel()) front = w;
  }
  return front ? front : window();
}

QString JourneyApp::textOf(const View* view) {
  if (auto* label = qobject_cast<const Label*>(view)) return label->text();
  if (auto* button = qobject_cast<const Button*>(view)) return button->currentTitle();
  if (auto* text = qobject_cast<const TextView*>(view)) return text->text();
  if (auto* marquee = qobject_cast<const MarqueeLabel*>(view)) return marquee->text();
  if (auto* field = qobject_cast<const TextField*>(view)) {
    const QString text = field->text();
    return text.isEmpty() ? field->lineEdit()->placeholderText() : text;
  }
  return QString();
}

View* JourneyApp::find(const QString& text) const {
  Window* w = frontWindow();
  if (!w) return nullptr;
  QList<View*> views;
  collect(w, views);
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    View* v = *it;
    if (textOf(v) != text && pictureOf(v) != text && v->accessibleName() != text) continue;
    if (seen(v)) return v;
  }
  return nullptr;
}

View* JourneyApp::findShown(const QString& text) const {
  QList<View*> views;
  for (Window* w : Application::windows()) {
    if (w->isVisible()) collect(w, views);
  }
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    View* v = *it;
    if (textOf(v) != text && pictureOf(v) != text && v->accessibleName() != text) continue;
    if (shownChain(v)) return v;
  }
  return nullptr;
}

View* JourneyApp::findContaining(const QString& part) const {
  Window* w = frontWindow();
  if (!w) return nullptr;
  QList<View*> views;
  collect(w, views);
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    View* v = *it;
    if (!textOf(v).contains(part) && !v->accessibleName().contains(part)) continue;
    if (seen(v)) return v;
  }
  return nullptr;
}

QStringList JourneyApp::visibleTexts() const {
  QStringList out;
  Window* w = frontWindow();
  if (!w) return out;
  QList<View*> views;
  collect(w, views);
  for (View* v : views) {
    QString t = textOf(v);
    if (t.isEmpty()) t = pictureOf(v).isEmpty() ? QString() : "[" + pictureOf(v) + "]";
    if (t.isEmpty() || !seen(v)) continue;
    out << t;
  }
  return out;
}

View* JourneyApp::viewAt(const QPointF& windowPoint) const {
  return Touch::hitView(frontWindow(), windowPoint);
}

QRectF JourneyApp::frameOf(const View* view) {
  Window* w = view ? view->window() : nullptr;
  return w ? view->convertRect(view->bounds(), w) : QRectF();
}

QRectF JourneyApp::shownFrameOf(const View* view) {
  // Every view is clipped to its superview: a long label scrolled inside a
  // narrow one shows only where they meet.
  QRectF shown = frameOf(view);
  for (const View* v = view ? view->superview() : nullptr; v; v = v->superview())
    shown &= frameOf(v);
  return shown;
}

bool JourneyApp::wholeInSight(const View* view) {
  return view && QRectF(0, 0, 375, 667).contains(frameOf(view));
}

QStringList JourneyApp::textsIn(const QRectF& rect) const {
  Window* w = frontWindow();
  if (!w) return {};
  QList<View*> views;
  collect(w, views);
  QList<QPair<QPointF, QString>> found;
  for (View* v : views) {
    const QString t = textOf(v);
    const QPointF centre = shownFrameOf(v).center();
    if (t.isEmpty() || !rect.contains(centre) || !seen(v)) continue;
    found.append({centre, t});
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
  });
  QStringList out;
  for (const auto& f : found)
    out << f.second;
  return out;
}

QString JourneyApp::textNear(const QPointF& point, double radius) const {
  Window* w = frontWindow();
  if (!w) return {};
  QList<View*> views;
  collect(w, views);
  QString best;
  double bestDistance = radius;
  for (View* v : views) {
    const QString t = textOf(v);
    if (t.isEmpty() || !seen(v)) continue;
    const double d = QLineF(shownFrameOf(v).center(), point).length();
    if (d <= bestDistance) {
      bestDistance = d;
      best = t;
    }
  }
  return best;
}

void JourneyApp::sendMouse(int type, const QPointF& point) {
  Window* w = frontWindow();
  if (!w) return;
  // Like the platform: the event goes to the widget under the point (a text
  // field's own line edit takes it natively), in that widget's coordinates.
  QWidget* target = w->childAt(point.toPoint());
  if (!target) target = w;
  const QPointF local = target == w ? point : QPointF(target->mapFrom(w, point.toPoint()));
  // QTest's events count as the user's (a click gives a field the focus).
  const QPoint at = local.toPoint();
  if (type == QEvent::MouseButtonPress)
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
  else if (type == QEvent::MouseButtonRelease)
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
  else
    QTest::mouseMove(target, at);
}

void JourneyApp::press(const QPointF& point) {
  m_pressed = true;
  sendMouse(QEvent::MouseButtonPress, point);
}

void JourneyApp::move(const QPointF& point) {
  sendMouse(QEvent::MouseMove, point);
}

void JourneyApp::release(const QPointF& point) {
  m_pressed = false;
  sendMouse(QEvent::MouseButtonRelease, point);
}

void JourneyApp::tapAt(const QPointF& point) {
  press(point);
  pass(0.05);
  release(point);
  run(0.1);
}

void JourneyApp::tap(const QPointF& point) {
  waitUntilSettled();
  tapAt(point);
}

bool JourneyApp::tap(View* view) {
  QPointer<View> target(view);
  if (target) waitUntilSettled();
  if (!target || !seen(target)) {
    ADD_FAILURE() << "cannot tap: not visible to the user; visible: "
                  << visibleTexts().join(" | ").toStdString();
    return false;
  }
  // The middle of the part in sight.
  tapAt((shownFrameOf(target) & QRectF(0, 0, 375, 667)).center());
  return true;
}

bool JourneyApp::tapText(const QString& text, double waitSeconds) {
  // Shown, then still: what moved into place (or went) while the screen
  // settled is looked up again.
  View* view = nullptr;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!waitFor([&] { return (view = find(text)) != nullptr; }, waitSeconds)) break;
    waitUntilSettled();
    if ((view = find(text)) != nullptr) {
      tapAt((shownFrameOf(view) & QRectF(0, 0, 375, 667)).center());
      return true;
    }
  }
  ADD_FAILURE() << "nothing visible shows \"" << text.toStdString()
                << "\"; visible: " << visibleTexts().join(" | ").toStdString();
  return false;
}

void JourneyApp::drag(const QPointF& from, const QPointF& to, double seconds, int steps) {
  waitUntilSettled();
  press(from);
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    pass(seconds / steps);
    move(from + (to - from) * (double(i) / steps));
  }
  release(to);
  run(0.1);
}

void JourneyApp::longPress(const QPointF& point, double seconds) {
  waitUntilSettled();
  press(point);
  for (double t = 0; t < seconds; t += kFrame)
    frame();
  release(point);
  run(0.1);
}

void JourneyApp::type(const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) {
    ADD_FAILURE() << "no field has the keyboard";
    return;
  }
  // Latin text as keys; anything else as an input method commits it.
  for (const QChar ch : text) {
    if (ch.unicode() < 128) {
      QTest::keyClicks(focus, QString(ch));
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(ch));
      QApplication::sendEvent(focus, &commit);
    }
  }
  run(0.1);
}

bool JourneyApp::fill(const QString& placeholderOrText, const QString& text) {
  View* view = nullptr;
  waitFor([&] { return (view = find(placeholderOrText)) != nullptr; }, 5);
  auto* field = qobject_cast<TextField*>(view);
  if (!field) {
    ADD_FAILURE() << "no visible field shows \"" << placeholderOrText.toStdString()
                  << "\"; visible: " << visibleTexts().join(" | ").toStdString();
    return false;
  }
  tap(field);
  if (QApplication::focusWidget() != field->lineEdit()) {
    QWidget* at = window()->childAt(frameOf(field).center().toPoint());
    ADD_FAILURE() << "at " << (at ? at->metaObject()->className() : "none") << " focus "
                  << (QApplication::focusWidget()
                          ? QApplication::focusWidget()->metaObject()->className()
                          : "none")
                  << " frame " << frameOf(field).center().x() << "," << frameOf(field).center().y()
                  << "the tap did not give the field \"" << placeholderOrText.toStdString()
                  << "\" the keyboard";
    return false;
  }
  // What is there already goes (a user selects it all and deletes it).
  if (!field->text().isEmpty()) {
    QTest::keyClick(field->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
  }
  type(text);
  return true;
}

void JourneyApp::key(int key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = window();
  QTest::keyClick(target, Qt::Key(key), modifiers);
  run(0.1);
}

void JourneyApp::shake() {
  // An application-wide shortcut: it works from whatever has the focus.
  QWidget* target = QApplication::focusWidget();
  if (!target) target = window();
  QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  run(0.1);
}

void JourneyApp::back() {
  tap(QPointF(22, 42));
  waitUntilSettled();
}

QVariant JourneyApp::evaluateOnPaymentPage(const QString& script) {
  QPointer<QWebEngineView> view;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (auto* found = w->findChild<QWebEngineView*>()) view = found;
    if (auto* self = qobject_cast<QWebEngineView*>(w)) view = self;
  }
  if (!view) return {};
  auto done = std::make_shared<bool>(false);
  auto value = std::make_shared<QVariant>();
  view->page()->runJavaScript(script, [done, value](const QVariant& v) {
    *value = v;
    *done = true;
  });
  waitFor([&] { return *done || !view; }, 10);
  return *value;
}

bool JourneyApp::answerPaymentPage(int resultStatus) {
  const bool order = waitFor(
      [&] {
        return evaluateOnPaymentPage("document.querySelectorAll('button[name=choice]').length")
                   .toInt() == 4;
      },
      20);
  if (!order) {
    ADD_FAILURE() << "the payment page shows no order";
    return false;
  }
  // The page's own button, clicked by a script on the page; a click that ends
  // the payment may close the window before the answer comes back.
  const QVariant clicked = evaluateOnPaymentPage(
      QStringLiteral("(function() { const b = document.querySelector('button[value=\"%1\"]');"
                     " if (!b) return false; b.click(); return true; })()")
          .arg(resultStatus));
  return clicked.toBool() || !clicked.isValid();
}

namespace {
// The payment app's window: the top-level widget holding its web view.
QWidget* paymentWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->findChild<QWebEngineView*>()) return w;
  return nullptr;
}
}  // namespace

QStringList JourneyApp::paymentWindowTexts() const {
  QStringList texts;
  if (QWidget* window = paymentWindow())
    for (QLabel* label : window->findChildren<QLabel*>())
      if (label->isVisible()) {
        QTextDocument document;
        document.setHtml(label->text());
        texts << document.toPlainText();
      }
  return texts;
}

bool JourneyApp::closePaymentWindow() {
  QWidget* window = paymentWindow();
  if (!window) return false;
  // The close event the window system sends when its close button is pressed.
  window->close();
  run(0.5);
  return true;
}

QVariantList JourneyApp::ledger() {
  QNetworkAccessManager net;
  QNetworkReply* reply = net.get(QNetworkRequest(QUrl(m_server.baseURL() + "/sandbox/ledger")));
  waitFor([&] { return reply->isFinished(); }, 5);
  const QVariantMap body = QJsonDocument::fromJson(reply->readAll()).toVariant().toMap();
  reply->deleteLater();
  return body.value("entries").toList();
}

QImage JourneyApp::picture() const {
  Window* main = window();
  if (!main) return QImage();
  QImage image(main->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The app's window, then every other shown window on the phone's screen.
  for (Window* w : Application::windows()) {
    if (!w->isVisible()) continue;
    if (w != main && !w->geometry().intersects(main->geometry())) continue;
    painter.drawPixmap(w->geometry().topLeft() - main->geometry().topLeft(), w->grab());
  }
  return image;
}

QString JourneyApp::shot(const QString& step) {
  ++m_step;
  const QString path =
      QStringLiteral("%1/%2-%3.png").arg(m_dir).arg(m_step, 2, 10, QChar('0')).arg(step);
  const QImage image = picture();
  if (image.isNull()) return path;
  image.save(path);
  if (qEnvironmentVariableIsSet("FL_JOURNEY_TRACE"))
    qInfo().noquote() << m_journey << step << ":" << visibleTexts().join(" | ");
  return path;
}

bool JourneyApp::openMenu() {
  // The menu button sits at the left of the home's navigation bar.
  tap(QPointF(30, 42));
  run(0.6);
  return waitForText("设置", 3);
}

bool JourneyApp::passFirstLaunch() {
  // The guide's pages, flicked to the last, whose tap closes the guide.
  for (int page = 1; page < 4; ++page) {
    drag({320, 333}, {40, 333}, 0.25, 8);
    run(0.6);
  }
  if (!waitForText("guide_5_3", 3)) return false;
  tap(QPointF(187, 333));
  run(1);
  // The announcement, closed with its cross (tapped again when the first tap
  // went elsewhere), then the sign-in tip, which opens the menu.
  View* close = nullptr;
  if (!waitFor([&] { return (close = findShown("dialog_guanbi")) != nullptr; })) {
    ADD_FAILURE() << "no announcement";
    return false;
  }
  run(0.5);
  for (int i = 0; i < 2 && waitUntilSettled() && findShown("dialog_guanbi"); ++i) {
    tapAt(frameOf(findShown("dialog_guanbi")).center());
    run(0.6);
  }
  if (!find("设置")) {
    if (!waitForText("tip_login_0", 3)) return false;
    tap(QPointF(36, 47));
    run(1);
  }
  return waitForText("设置", 3);
}

bool JourneyApp::startSignedIn(const QString& phone, const QString& password) {
  if (!passFirstLaunch() || !signInThroughMenu(phone, password)) return false;
  run(1);
  // Closing the menu (a tap on the home beside it) brings the shake tip.
  for (int i = 0; i < 2 && !shows("shake_big_0"); ++i) {
    tap(QPointF(330, 400));
    waitFor([&] { return shows("shake_big_0"); }, 2);
  }
  if (!waitForText("shake_big_0", 1)) return false;
  run(1);
  return true;
}

bool JourneyApp::passHomeTips() {
  shot("before-shake");
  shake();
  run(0.5);
  shot("shaken");
  if (!waitForText("下一个", 12)) return false;
  run(2);
  if (!tapText("下一个")) return false;
  run(2);
  if (!waitForText("tip_seemerchant", 3)) return false;
  drag({83, 628}, {83, 300}, 0.3, 10);
  run(1.5);
  if (!waitForText("商家商品/奖品")) return false;
  if (!tapText("back_btn_w")) return false;
  run(1);
  return waitForText("home_left_menu");
}

bool JourneyApp::signInThroughMenu(const QString& phone, const QString& password) {
  if (!find("登录") && !openMenu()) return false;
  if (!tapText("登录")) return false;
  run(0.6);
  // The last account's number may be there already.
  waitFor([&] { return shows(phone) || shows("请输入手机号码"); }, 3);
  if (!shows(phone) && !fill("请输入手机号码", phone)) return false;
  if (!fill("请输入密码", password)) return false;
  if (!tapText("登    录")) return false;
  if (!waitForLoginGone()) return false;
  run(1);
  return true;
}

bool JourneyApp::waitForLoginGone() {
  // "登录成功" in the HUD (which holds the screen: nothing under it shows,
  // the login button included), then the login screen goes.
  return waitForTextGone("登录成功") && waitForTextGone("快速注册");
}
