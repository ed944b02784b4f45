// The yardstick of the home cold start: a bare Qt Widgets program that paints
// one label. It prints "frame <ns>", the monotonic clock once its first frame
// is painted, for the benchmark that started it to subtract its start time from.
#include <QLabel>
#include <cstdio>

#include "FirstFrame.h"

int main(int argc, char** argv) {
  FirstFrameApplication app(argc, argv);
  QLabel label(QStringLiteral("摇一摇"));
  label.resize(375, 667);
  label.show();
  const qint64 frame = app.waitForFrame([] { return true; });
  if (frame < 0) return 1;
  std::printf("frame %lld\n", static_cast<long long>(frame));
  return 0;
}
