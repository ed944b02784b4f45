#pragma once

#include <malloc.h>
#include <QByteArray>
#include <QFile>
#include <functional>

#include "platform/MainQueue.h"
#include "server/SandboxServer.h"

// Pieces the benchmarks that talk to a sandbox share.
namespace BenchSupport {

// Runs the network and the main queue until `done` (at most 20 s).
inline bool waitUntil(const std::function<bool()>& done) {
  return sandboxWaitUntil(
      [&] {
        MainQueue::main().drain();
        return done();
      },
      20000);
}

// The process's resident memory in MB (-1 when it cannot be read).
inline double residentMB() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return -1;
}

// Bytes the heap has handed out and not taken back, in MB (what resident
// memory holds beside freed memory malloc keeps).
inline double heapInUseMB() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

}  // namespace BenchSupport
