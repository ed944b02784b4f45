#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <functional>

// A picture for the server as one JPEG of at most kMaxBytes: at full quality
// when that fits, otherwise at the highest quality (Qt's 0-100) that fits,
// found by a binary search; when even kLowQuality is too big, the picture is
// halved and searched again (a smaller picture reads better than a blurred
// one). Encoding runs off the main thread.
namespace HeadImageJpeg {

inline constexpr qsizetype kMaxBytes = 4096;
inline constexpr int kLowQuality = 25;

struct Result {
  QByteArray data;  // empty for a null picture
  int quality = -1;
  QSize size;
};

// The work itself (any thread).
Result encode(const QImage& image, qsizetype maxBytes = kMaxBytes);
// One JPEG at `quality` (any thread).
QByteArray jpeg(const QImage& image, int quality);

// Encodes on a pool thread and hands the data to `done` on the main thread,
// unless `context` has gone by then.
void encodeAsync(const QImage& image, QObject* context,
                 std::function<void(const QByteArray&)> done);

}  // namespace HeadImageJpeg
