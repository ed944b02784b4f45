/*
 * Sets up one Qt application per process, a temporary root for the app's files deleted at exit,
 * and the main queue's manual clock. spin then alternates between draining that queue and
 * processing Qt events until a condition holds.
 */
#include "FuzzApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "platform/AppPaths.h"
#include "platform/MainQueue.h"

namespace {

QTemporaryDir* g_dir = nullptr;

}  // namespace

void FuzzApp::init(bool gui) {
  // Repeat calls do nothing, even ones asking for gui, so every target may call init freely.
  if (QCoreApplication::instance()) return;
  // The application outlives every input; argv must outlive it too.
  static int argc = 1;
  static char name[] = "fernlight-fuzz";
  static char* argv[] = {name, nullptr};
  if (gui) {
    // The offscreen platform must be set before QGuiApplication is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  } else {
    new QCoreApplication(argc, argv);
  }
  QCoreApplication::setApplicationName(QStringLiteral("fernlight-fuzz"));
  QCoreApplication::setApplicationVersion(QStringLiteral(FL_APP_VERSION));
  // The logs of rejected replies would drown the fuzzer's own output.
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
  g_dir = new QTemporaryDir;
  AppPaths::setRoot(g_dir->path());
  MainQueue::main().useManualClock(true);
  std::atexit([] {
    delete g_dir;
    g_dir = nullptr;
  });
}

QString FuzzApp::root() {
  return g_dir ? g_dir->path() : QString();
}

bool FuzzApp::spin(const std::function<bool()>& done, int maxTurns) {
  for (int turn = 0; turn < maxTurns; ++turn) {
    MainQueue::main().drain();
    if (done()) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // DeferredDelete events are sent explicitly, so objects released with deleteLater are freed
    // within the turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  MainQueue::main().drain();
  return done();
}
