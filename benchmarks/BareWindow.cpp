// The yardstick of the home cold start: a bare Qt Widgets program that paints
// one label. It prints "frame <ns>", the monotonic clock at its first painted
// frame, for the benchmark that started it to subtract its start time from.
#include <QApplication>
#include <QLabel>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("摇一摇"));
  label.resize(375, 667);
  label.show();
  label.grab();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("frame %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
  return 0;
}
