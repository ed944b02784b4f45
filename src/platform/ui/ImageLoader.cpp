#include "platform/ui/ImageLoader.h"

#include <algorithm>
#include <climits>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QThreadPool>

#include "platform/AppPaths.h"
#include "platform/BoundedReply.h"
#include "platform/MainQueue.h"
#include "platform/NetworkActivity.h"
#include "platform/PrivateFile.h"
#include "platform/ui/KitLog.h"
#include "platform/ui/Screen.h"

namespace {

// What a decoded image holds in memory: a small compressed file (an SVG, a
// PNG) can decode to megabytes, so the memory cache counts pixels, not file bytes.
int decodedCost(const Image& image, qsizetype fileBytes) {
  const QPixmap pixmap = image.pixmap();
  const qsizetype pixels =
      qsizetype(pixmap.width()) * pixmap.height() * std::max(1, pixmap.depth() / 8);
  return int(std::clamp<qsizetype>(std::max(pixels, fileBytes), 1, INT_MAX));
}

}  // namespace

ImageLoader& ImageLoader::shared() {
  static ImageLoader* loader = new ImageLoader;
  return *loader;
}

ImageLoader::ImageLoader() : m_network(new QNetworkAccessManager(this)) {
  // Decoded bytes: two screens of pixels, room for the card in sight and its
  // neighbours with their pictures decoded at the size they are shown; the
  // rest come back from the disk cache.
  const double scale = Screen::scale() > 0 ? Screen::scale() : 1;
  const double screenBytes = Screen::width() * Screen::height() * scale * scale * 4;
  m_memory.setMaxCost(int(std::clamp(2 * screenBytes, 1024.0 * 1024, double(INT_MAX))));
}

QString ImageLoader::memoryKey(const QUrl& url, const Image::Box& box) {
  const QString key = url.toString();
  return box.isNull() ? key : key + QLatin1Char('\n') + box.key();
}

QString ImageLoader::diskPath(const QUrl& url) const {
  const QByteArray key =
      QCryptographicHash::hash(url.toString().toUtf8(), QCryptographicHash::Md5).toHex();
  return AppPaths::caches() + "/images/" + QString::fromLatin1(key);
}

bool ImageLoader::isCached(const QUrl& url) const {
  return m_memory.contains(memoryKey(url, Image::Box())) || isUsableFile(diskPath(url));
}

bool ImageLoader::isUsableFile(const QString& path) {
  // Cache files are not flushed to the disk before they are renamed in place:
  // after a power cut one can be left empty, and that is no picture. One past
  // the limit (an older version kept any size) is never read.
  const qint64 size = QFileInfo(path).size();
  return size > 0 && size <= kMaxImageBytes;
}

Image ImageLoader::cachedImage(const QUrl& url) {
  if (Image* hit = m_memory.object(memoryKey(url, Image::Box()))) return *hit;
  QFile f(diskPath(url));
  if (!isUsableFile(f.fileName()) || !f.open(QIODevice::ReadOnly)) return Image();
  const QByteArray data = f.readAll();
  Image image = Image::fromData(data);
  keepInMemory(url, Image::Box(), image, data.size());
  return image;
}

void ImageLoader::store(const QUrl& url, const QByteArray& data) {
  keepOnDisk(url, data);
  keepInMemory(url, Image::Box(), Image::fromData(data), data.size());
}

void ImageLoader::keepInMemory(const QUrl& url, const Image::Box& box, const Image& image,
                               qsizetype fileBytes) {
  // A picture larger than the whole cache takes all of it (the cache would
  // refuse it): the one on screen is not decoded again at each showing.
  if (!image.isNull())
    m_memory.insert(memoryKey(url, box), new Image(image),
                    std::min(decodedCost(image, fileBytes), int(m_memory.maxCost())));
}

void ImageLoader::keepOnDisk(const QUrl& url, const QByteArray& data) {
  PrivateFile::makeFolder(AppPaths::caches() + "/images");
  // A cache file the loader can download again: not worth a wait on the disk
  // in the middle of showing the picture.
  PrivateFile::write(diskPath(url), data, PrivateFile::Durability::Cached);
}

void ImageLoader::clearMemory() {
  m_memory.clear();
}

QString ImageLoader::diskFolder() const {
  return AppPaths::caches() + "/images";
}

void ImageLoader::clearDisk(std::function<void()> done) {
  const QString folder = diskFolder();
  QThreadPool::globalInstance()->start([this, folder, done = std::move(done)] {
    QDir dir(folder);
    int failed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
      if (!dir.remove(name)) ++failed;
    QMetaObject::invokeMethod(
        this,
        [failed, done] {
          if (failed) qCWarning(lcKit) << "image cache:" << failed << "files could not be removed";
          if (done) done();
        },
        Qt::QueuedConnection);
  });
}

void ImageLoader::load(const QUrl& url, Completion completion) {
  load(url, Image::Box(), std::move(completion));
}

void ImageLoader::load(const QUrl& url, const Image::Box& box, Completion completion) {
  if (Image* hit = m_memory.object(memoryKey(url, box))) {
    const Image cached = *hit;
    if (completion) MainQueue::main().post([completion, cached] { completion(cached); });
    return;
  }
  auto& waiting = m_waiting[url.toString()];
  waiting.push_back({box, std::move(completion)});
  if (waiting.size() > 1) return;
  // Pictures from the disk cache are decoded on a worker thread (a large
  // one, or an SVG with its text, takes milliseconds), so that the screen
  // showing a placeholder meanwhile keeps its frames, and a start paints its
  // first frame sooner.
  const QString path = diskPath(url);
  if (!QFile::exists(path)) return download(url, box);
  if (QFileInfo(path).size() > kMaxImageBytes) {
    // Never read: it goes, and the picture is fetched again (within the limit).
    QFile::remove(path);
    return download(url, box);
  }
  // Counted with the requests in flight until the picture is handed over.
  QThreadPool::globalInstance()->start(
      [this, url, path, box,
       inFlight = NetworkActivity::hold("picture from the cache " + url.path())] {
        QFile file(path);
        const bool readable = file.open(QIODevice::ReadOnly) && file.size() <= kMaxImageBytes;
        const QByteArray data = readable ? file.readAll() : QByteArray();
        decodeThen(data, box, [this, url, data, box, inFlight](const Image& image) {
          // A cache file that does not decode is fetched again.
          if (image.isNull()) return download(url, box);
          complete(url, data, box, image);
        });
      });
}

void ImageLoader::decodeThen(const QByteArray& data, const Image::Box& box,
                             std::function<void(const Image&)> then) {
  Image::Decoded decoded = Image::decode(data, box);
  QMetaObject::invokeMethod(
      this,
      [decoded = std::move(decoded), data, then = std::move(then)]() mutable {
        then(Image::fromDecoded(std::move(decoded), data));
      },
      Qt::QueuedConnection);
}

void ImageLoader::download(const QUrl& url, const Image::Box& box) {
  QNetworkRequest request(url);
  BoundedReply::prepare(request);
  QNetworkReply* reply = m_network->get(request);
  // The picture counts as in flight until it is decoded and handed over.
  auto inFlight = NetworkActivity::hold("picture download " + url.path());
  // A picture past the limit is refused as its length shows, never held whole.
  BoundedReply::read(reply, kMaxImageBytes, this,
                     [this, url, box, inFlight](const BoundedReply::Result& read) {
                       if (read.tooLarge || read.reply->error() != QNetworkReply::NoError)
                         return complete(url, {}, box, Image());
                       const QByteArray data = read.body;
                       auto then = [this, url, data, box, inFlight](const Image& image) {
                         if (!image.isNull()) keepOnDisk(url, data);
                         complete(url, data, box, image);
                       };
                       // An SVG that just came is drawn here and now, as before: a screen showing
                       // it gets it in this turn. Bitmaps, and every picture from the disk cache
                       // (a start's pictures), are decoded on a worker thread.
                       if (Image::isVector(data)) return then(Image::fromData(data, box));
                       QThreadPool::globalInstance()->start(
                           [this, data, box, then] { decodeThen(data, box, then); });
                     });
}

void ImageLoader::complete(const QUrl& url, const QByteArray& data, const Image::Box& box,
                           const Image& image) {
  if (image.isNull()) qCInfo(lcKit) << "image did not load:" << url.toString(QUrl::RemoveQuery);
  keepInMemory(url, box, image, data.size());
  const auto waiting = m_waiting.take(url.toString());
  for (const Waiter& w : waiting) {
    if (!w.completion) continue;
    if (image.isNull() || w.box.key() == box.key()) {
      w.completion(image);
      continue;
    }
    // Another size of the same picture, asked for while this one came.
    Image other;
    if (Image* hit = m_memory.object(memoryKey(url, w.box))) {
      other = *hit;
    } else {
      other = Image::fromData(data, w.box);
      keepInMemory(url, w.box, other, data.size());
    }
    w.completion(other);
  }
}
