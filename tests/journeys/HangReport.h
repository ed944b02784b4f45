#pragma once

#include <QString>

// What a stuck journey was doing, told before it is ended: the stacks of
// every thread of its process, from gdb.
namespace HangReport {

// The stacks of process `pid`'s threads, or why there are none.
QString stacksOf(qint64 pid);

// Watches this process's main thread from a thread of its own: when the
// main thread has not turned its event loop for kStuckSeconds while the
// journey runs, or the process has not ended kStuckSeconds after the journey
// did, the stacks go to stderr under a "journey stuck" line and the process
// ends (exit code 3). It also lets a sibling process (the runner's gdb) look
// at this one. The watch, once started, lasts until the process ends.
namespace Watch {
constexpr int kStuckSeconds = 120;
void start();
// The journey is over: from now on the process only has to end.
void journeyEnded();
}  // namespace Watch

}  // namespace HangReport
