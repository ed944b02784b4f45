#include "usercentre/HeadImageJpeg.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <cmath>

namespace HeadImageJpeg {

namespace {

// Every 8 x 8 block of the luminance takes at least two Huffman codes (its DC
// difference and the end of block, or more), each at least one bit, whatever
// the quality. A picture with more blocks than that allows cannot fit, so it
// is scaled down before anything is encoded.
qsizetype lowerBoundBytes(const QSize& size) {
  const qsizetype blocks = qsizetype((size.width() + 7) / 8) * ((size.height() + 7) / 8);
  return blocks * 2 / 8;
}

QImage halved(const QImage& image, int times) {
  if (times <= 0) return image;
  const int w = std::max(1, image.width() >> times);
  const int h = std::max(1, image.height() >> times);
  return image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QByteArray jpeg(const QImage& image, int quality) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  if (!writer.write(image)) return QByteArray();
  return data;
}

Result encode(const QImage& source, qsizetype maxBytes) {
  if (source.isNull()) return Result{};
  // A picture with transparency is laid on white: JPEG has no alpha.
  QImage image = source;
  if (image.hasAlphaChannel()) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    image = flat;
  }
  if (lowerBoundBytes(image.size()) <= maxBytes) {
    const QByteArray full = jpeg(image, 100);
    if (!full.isEmpty() && full.size() <= maxBytes) return Result{full, 100, image.size()};
  }

  int halvings = 0;
  while (lowerBoundBytes(QSize(image.width() >> halvings, image.height() >> halvings)) > maxBytes &&
         (image.width() >> halvings) > 1 && (image.height() >> halvings) > 1)
    ++halvings;
  QImage current = halved(image, halvings);
  for (;;) {
    const QByteArray low = jpeg(current, kLowQuality);
    const bool lastChance = current.width() <= 1 && current.height() <= 1;
    if ((!low.isEmpty() && low.size() <= maxBytes) || lastChance) {
      if (current.size() != image.size()) {
        const QByteArray top = jpeg(current, 100);
        if (!top.isEmpty() && top.size() <= maxBytes) return Result{top, 100, current.size()};
      }
      // Highest quality that fits: `lo` fits, `hi` does not.
      int lo = kLowQuality, hi = 100;
      QByteArray best = low;
      while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        const QByteArray data = jpeg(current, mid);
        if (!data.isEmpty() && data.size() <= maxBytes) {
          lo = mid;
          best = data;
        } else {
          hi = mid;
        }
      }
      return Result{best, lo, current.size()};
    }
    current = halved(current, 1);
  }
}

void encodeAsync(const QImage& image, QObject* context,
                 std::function<void(const QByteArray&)> done) {
  QPointer<QObject> guard(context);
  QObject* home = QCoreApplication::instance();
  QThreadPool::globalInstance()->start([image, guard, home, done = std::move(done)] {
    const QByteArray data = encode(image).data;
    QMetaObject::invokeMethod(
        home,
        [guard, data, done] {
          if (guard && done) done(data);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace HeadImageJpeg
