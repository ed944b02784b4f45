// The head image's cost: a 4000 x 3000 photo made into a JPEG of at most
// 4096 bytes (HeadImageJpeg::encode), beside one plain JPEG encode of the
// same photo at Qt's default quality. Prints both times and their ratio
// (target: within 3x). Each is the best of a few runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

#include "usercentre/HeadImageJpeg.h"

namespace {

// Something like a photo: smooth light across the frame, some shapes and
// sensor noise.
QImage photo(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QRandomGenerator noise(42);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int n = int(noise.bounded(17)) - 8;
      const int r = std::clamp(60 + 150 * x / width + n, 0, 255);
      const int g = std::clamp(90 + 120 * y / height + ((x / 250 + y / 250) % 2) * 30 + n, 0, 255);
      const int b = std::clamp(180 - 100 * x / width + n, 0, 255);
      line[x] = qRgb(r, g, b);
    }
  }
  return image;
}

template <typename F>
double bestOf(int runs, F&& work) {
  double best = 1e18;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    work();
    best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QImage image = photo(4000, 3000);
  qsizetype plainBytes = 0;
  HeadImageJpeg::Result head;
  const double plain = bestOf(3, [&] { plainBytes = HeadImageJpeg::jpeg(image, -1).size(); });
  const double small = bestOf(3, [&] { head = HeadImageJpeg::encode(image); });
  std::printf("plain JPEG encode 4000x3000: %8.1f ms (%lld bytes)\n", plain,
              static_cast<long long>(plainBytes));
  std::printf("head image <= %lld bytes:    %8.1f ms (%lld bytes, %dx%d, quality %d)\n",
              static_cast<long long>(HeadImageJpeg::kMaxBytes), small,
              static_cast<long long>(head.data.size()), head.size.width(), head.size.height(),
              head.quality);
  std::printf("ratio head / plain: %.2fx (target: within 3x)\n", small / plain);
  return head.data.size() <= HeadImageJpeg::kMaxBytes ? 0 : 1;
}
