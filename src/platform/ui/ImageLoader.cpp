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
#include "platform/MainQueue.h"
#include "platform/PrivateFile.h"
#include "platform/ui/KitLog.h"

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
  // Decoded bytes: the cards in sight and their neighbours (about eight
  // full-screen pictures); the rest come back from the disk cache.
  m_memory.setMaxCost(8 * 1024 * 1024);
}

QString ImageLoader::diskPath(const QUrl& url) const {
  const QByteArray key =
      QCryptographicHash::hash(url.toString().toUtf8(), QCryptographicHash::Md5).toHex();
  return AppPaths::caches() + "/images/" + QString::fromLatin1(key);
}

bool ImageLoader::isCached(const QUrl& url) const {
  // Cache files are not flushed to the disk before they are renamed in place:
  // after a power cut one can be left empty, and that is no picture.
  return m_memory.contains(url.toString()) || QFileInfo(diskPath(url)).size() > 0;
}

Image ImageLoader::cachedImage(const QUrl& url) {
  const QString key = url.toString();
  if (Image* hit = m_memory.object(key)) return *hit;
  QFile f(diskPath(url));
  if (!f.open(QIODevice::ReadOnly)) return Image();
  const QByteArray data = f.readAll();
  Image image = Image::fromData(data);
  if (!image.isNull()) m_memory.insert(key, new Image(image), decodedCost(image, data.size()));
  return image;
}

void ImageLoader::store(const QUrl& url, const QByteArray& data) {
  keep(url, data, Image::fromData(data));
}

void ImageLoader::keep(const QUrl& url, const QByteArray& data, const Image& image) {
  PrivateFile::makeFolder(AppPaths::caches() + "/images");
  // A cache file the loader can download again: not worth a wait on the disk
  // in the middle of showing the picture.
  PrivateFile::write(diskPath(url), data, PrivateFile::Durability::Cached);
  if (!image.isNull())
    m_memory.insert(url.toString(), new Image(image), decodedCost(image, data.size()));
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
  const QString key = url.toString();
  if (Image* hit = m_memory.object(key)) {
    const Image cached = *hit;
    if (completion) MainQueue::main().post([completion, cached] { completion(cached); });
    return;
  }
  auto& waiting = m_waiting[key];
  waiting.push_back(std::move(completion));
  if (waiting.size() > 1) return;
  // Pictures are decoded on a worker thread (a large one takes milliseconds),
  // so that the screen showing a placeholder meanwhile keeps its frames.
  const QString path = diskPath(url);
  if (!QFile::exists(path)) return download(url);
  QThreadPool::globalInstance()->start([this, url, path] {
    QFile file(path);
    const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    decodeThen(data, [this, url, data](const Image& image) {
      // A cache file that does not decode is fetched again.
      if (image.isNull()) return download(url);
      m_memory.insert(url.toString(), new Image(image), decodedCost(image, data.size()));
      complete(url, image);
    });
  });
}

void ImageLoader::decodeThen(const QByteArray& data, std::function<void(const Image&)> then) {
  const bool here = !Image::decodesOnAnyThread(data);
  const Image::Decoded decoded = here ? Image::Decoded() : Image::decode(data);
  QMetaObject::invokeMethod(
      this,
      [here, decoded, data, then = std::move(then)] {
        then(here ? Image::fromData(data) : Image::fromDecoded(decoded, data));
      },
      Qt::QueuedConnection);
}

void ImageLoader::download(const QUrl& url) {
  QNetworkReply* reply = m_network->get(QNetworkRequest(url));
  connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) return complete(url, Image());
    const QByteArray data = reply->readAll();
    auto then = [this, url, data](const Image& image) {
      if (!image.isNull()) keep(url, data, image);
      complete(url, image);
    };
    if (!Image::decodesOnAnyThread(data)) return then(Image::fromData(data));
    QThreadPool::globalInstance()->start([this, data, then] { decodeThen(data, then); });
  });
}

void ImageLoader::complete(const QUrl& url, const Image& image) {
  if (image.isNull()) qCInfo(lcKit) << "image did not load:" << url.toString(QUrl::RemoveQuery);
  const auto completions = m_waiting.take(url.toString());
  for (const auto& c : completions) {
    if (c) c(image);
  }
}
