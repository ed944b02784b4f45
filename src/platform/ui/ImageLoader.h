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
  static ImageLoader& shared();

  void load(const QUrl& url, Completion completion);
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
  // store() with the picture already decoded from `data`.
  void keep(const QUrl& url, const QByteArray& data, const Image& image);
  void download(const QUrl& url);
  // On a worker thread: decodes `data` and runs `then` with the image on the
  // main thread (an SVG is decoded there too: see Image::decodesOnAnyThread).
  void decodeThen(const QByteArray& data, std::function<void(const Image&)> then);
  // Hands `image` (null when it did not load) to everyone waiting for `url`.
  void complete(const QUrl& url, const Image& image);
  QNetworkAccessManager* m_network = nullptr;
  QCache<QString, Image> m_memory;
  QHash<QString, std::vector<Completion>> m_waiting;
};
