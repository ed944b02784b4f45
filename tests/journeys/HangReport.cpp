#include "HangReport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace HangReport {
namespace {

using Clock = std::chrono::steady_clock;

// gdb's arguments after "-p PID": every thread's stack, the main thread's
// first (what is stuck is most often there).
constexpr const char* kGdbArguments[] = {"-batch", "-nx",
                                         "-ex",    "set pagination off",
                                         "-ex",    "thread apply 1 bt 60",
                                         "-ex",    "thread apply all bt 30"};

}  // namespace

QString stacksOf(qint64 pid) {
  QProcess gdb;
  gdb.setProcessChannelMode(QProcess::MergedChannels);
  QStringList arguments{"-p", QString::number(pid)};
  for (const char* argument : kGdbArguments)
    arguments << QString::fromLatin1(argument);
  gdb.start("gdb", arguments);
  if (!gdb.waitForStarted()) return QStringLiteral("(no stacks: gdb did not start)");
  if (!gdb.waitForFinished(180000)) {
    gdb.kill();
    gdb.waitForFinished();
    return QStringLiteral("(no stacks: gdb did not end within 180 s)");
  }
  return QString::fromUtf8(gdb.readAll());
}

namespace Watch {
namespace {

// Lives as long as the process: never freed, so the watchdog can look at it
// during the process's end.
struct State {
  std::atomic<Clock::rep> lastTurn{Clock::now().time_since_epoch().count()};
  std::atomic<bool> ending{false};
  QTimer* heartbeat = nullptr;
};
State* g_state = nullptr;

void markTurn(State* state) {
  state->lastTurn = Clock::now().time_since_epoch().count();
}

[[noreturn]] void reportStuck(const char* what) {
  std::fprintf(stderr, "journey stuck: %s for %d s; its stacks:\n", what, kStuckSeconds);
  std::fflush(stderr);
#ifdef Q_OS_LINUX
  // No Qt here: the main thread may hold what it needs.
  std::string command = "gdb -p " + std::to_string(::getpid());
  for (const char* argument : kGdbArguments)
    command += std::string(" '") + argument + "'";
  command += " 2>&1";
  if (FILE* gdb = ::popen(command.c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, gdb))
      std::fputs(line, stderr);
    ::pclose(gdb);
  }
#endif
  std::fflush(nullptr);
  std::_Exit(3);
}

}  // namespace

void start() {
  if (!g_state) {
#ifdef Q_OS_LINUX
    // Where only a process's ancestors may trace it, the runner's gdb (a
    // sibling) may too.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
#endif
    State* state = g_state = new State;
    std::thread([state] {
      for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto since =
            Clock::now() - Clock::time_point(Clock::duration(state->lastTurn.load()));
        if (since < std::chrono::seconds(kStuckSeconds)) continue;
        reportStuck(state->ending ? "the process has not ended after its journey"
                                  : "the main thread has not turned");
      }
    }).detach();
  }
  // A journey (again, when one process runs several): the main thread turns.
  State* state = g_state;
  markTurn(state);
  state->ending = false;
  if (!state->heartbeat) {
    state->heartbeat = new QTimer;
    state->heartbeat->setInterval(1000);
    QObject::connect(state->heartbeat, &QTimer::timeout, [state] { markTurn(state); });
    state->heartbeat->start();
  }
}

void journeyEnded() {
  State* state = g_state;
  if (!state) return;
  delete std::exchange(state->heartbeat, nullptr);
  markTurn(state);
  state->ending = true;
}

}  // namespace Watch
}  // namespace HangReport
