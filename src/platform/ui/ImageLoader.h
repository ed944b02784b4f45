#pragma once

#include <QCache>
#include <QHash>
#include <QObject>
#include <QUrl>
#include <functional>
#include <vector>

#include "platform/ui/Image.h"

class QNetworkAccessManager;

// The platform's image loader: images by URL with a memory cache and a disk
// cache (AppPaths::caches()/images). Completions run on the main thread; one
// download serves every caller waiting for the same URL.
class ImageLoader : public QObject {
  Q_OBJECT
 public:
  using Completion = std::function<void(const Image&)>;
  // The largest picture file taken, downloaded or from the disk cache: far
  // above any picture the app shows (a full-screen boot ad is well under
  // 2 MB). A larger one does not load.
  static constexpr qint64 kMaxImageBytes = 8 * 1024 * 1024;
  static ImageLoader& shared();

  void load(const QUrl& url, Completion completion);
  // The picture decoded for `box` (see Image::Box); the memory cache keeps
  // each size of a picture apart, the disk cache its file once.
  void load(const QUrl& url, const Image::Box& box, Completion completion);
  // The image when it is in the memory or disk cache, else null.
  Image cachedImage(const QUrl& url);
  bool isCached(const QUrl& url) const;
  // Keeps `data` (an image file's bytes) in the disk cache and, when it
  // decodes, the picture in the memory cache.
  void store(const QUrl& url, const QByteArray& data);
  void clearMemory();
  // Empties the disk cache off the main thread; the memory cache stays. `done`
  // runs on the main thread when the folder is empty (also when it was).
  void clearDisk(std::function<void()> done = {});
  QString diskFolder() const;
  QString diskPath(const QUrl& url) const;

 private:
  ImageLoader();
  struct Waiter {
    Image::Box box;
    Completion completion;
  };
  static QString memoryKey(const QUrl& url, const Image::Box& box);
  // A disk cache file that holds a picture to read: not empty, within the limit.
  static bool isUsableFile(const QString& path);
  void keepInMemory(const QUrl& url, const Image::Box& box, const Image& image,
                    qsizetype fileBytes);
  void keepOnDisk(const QUrl& url, const QByteArray& data);
  // Downloads `url` and decodes it for `box`.
  void download(const QUrl& url, const Image::Box& box);
  // On a worker thread: decodes `data` for `box` (an SVG too) and runs `then`
  // with the image on the main thread.
  void decodeThen(const QByteArray& data, const Image::Box& box,
                  std::function<void(const Image&)> then);
  // Hands `image`, decoded from `data` for `box` (null when it did not load),
  // to everyone waiting for `url`; those waiting for another size of it get
  // theirs decoded from the same data.
  void complete(const QUrl& url, const QByteArray& data, const Image::Box& box, const Image& image);
  QNetworkAccessManager* m_network = nullptr;
  QCache<QString, Image> m_memory;
  QHash<QString, std::vector<Waiter>> m_waiting;  // by URL
};
