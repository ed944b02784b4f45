#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "platform/AppPaths.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ProgressHUD.h"

using ImageTest = UiTest;

TEST_F(ImageTest, MissingNameGivesAVisiblePlaceholder) {
  const Image img = Image::named("no_such_image_here");
  EXPECT_TRUE(img.isPlaceholder());
  EXPECT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSizeF(40, 40));
}

TEST_F(ImageTest, LoaderKeepsImagesInMemoryAndOnDisk) {
  QTemporaryDir dir;
  QImage pic(8, 6, QImage::Format_RGB32);
  pic.fill(Qt::red);
  const QString path = dir.path() + "/pic.png";
  ASSERT_TRUE(pic.save(path));
  const QUrl url = QUrl::fromLocalFile(path);
  Image got;
  bool called = false;
  ImageLoader::shared().load(url, [&](const Image& i) {
    got = i;
    called = true;
  });
  // The picture is decoded on a worker thread: wait for it (10 s at most).
  QDeadlineTimer deadline(10000);
  while (!called && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    AnimationClock::advance(0.01);
  }
  ASSERT_TRUE(called);
  EXPECT_EQ(got.size(), QSizeF(8, 6));
  EXPECT_TRUE(QFile::exists(ImageLoader::shared().diskPath(url)));
  QFile::remove(path);
  ImageLoader::shared().clearMemory();
  EXPECT_TRUE(ImageLoader::shared().isCached(url));
  EXPECT_EQ(ImageLoader::shared().cachedImage(url).size(), QSizeF(8, 6));

  // A cache file left empty (a power cut before the system wrote it out) is
  // no picture: it will be fetched again.
  ImageLoader::shared().clearMemory();
  QFile emptied(ImageLoader::shared().diskPath(url));
  ASSERT_TRUE(emptied.open(QIODevice::WriteOnly | QIODevice::Truncate));
  emptied.close();
  EXPECT_FALSE(ImageLoader::shared().isCached(url));
}

// SVG files (and SVGZ) are told from bitmaps by their first bytes.
TEST_F(ImageTest, VectorPicturesAreToldFromBitmaps) {
  const struct {
    QByteArray data;
    bool vector;
  } cases[] = {
      {"<?xml version=\"1.0\"?><svg/>", true},
      {"\n  <svg xmlns=\"http://www.w3.org/2000/svg\"/>", true},
      {QByteArray("\x1f\x8b\x08\x00", 4), true},  // SVGZ
      {QByteArray("\x89PNG\r\n\x1a\n", 8), false},
      {"GIF89a", false},
      {QByteArray("\xff\xd8\xff\xe0", 4), false},  // JPEG
  };
  for (const auto& c : cases)
    EXPECT_EQ(Image::isVector(c.data), c.vector) << c.data.toHex().toStdString();
}

// The loader decodes pictures from its disk cache on a worker thread, SVG
// files too: their text comes out pixel for pixel as the main thread draws
// it, as a picture and for the box it is shown in.
TEST_F(ImageTest, SvgWithTextDecodesAlikeOnAWorkerThread) {
  const QByteArray svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="200">)"
      R"(<rect width="320" height="200" fill="#e8573c"/>)"
      R"(<text x="20" y="80" font-size="36" fill="#ffffff">美食节 5折</text>)"
      R"(<text x="20" y="150" font-size="22" font-style="italic" fill="#333">Coffee &amp; tea</text>)"
      R"(</svg>)";
  const Image::Box boxes[] = {{}, {{345, 439}, true, 2}, {{100, 100}, false, 1}};
  for (const Image::Box& box : boxes) {
    QImage onWorker;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { onWorker = Image::decode(svg, box).first; }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    const QImage onMain = Image::decode(svg, box).first;
    ASSERT_FALSE(onMain.isNull()) << box.key().toStdString();
    EXPECT_EQ(onWorker, onMain) << box.key().toStdString();
  }
}

namespace {

// A 640 x 400 SVG: red bands of 160 on both sides of a green middle.
const QByteArray kBandedSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="400">)"
                              R"(<rect width="640" height="400" fill="#ff0000"/>)"
                              R"(<rect x="160" width="320" height="400" fill="#00ff00"/></svg>)";

QByteArray png(const QSize& size) {
  QImage pic(size, QImage::Format_RGB32);
  pic.fill(Qt::blue);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  pic.save(&buffer, "PNG");
  return data;
}

// Runs the event loop until `done` (10 s at most).
bool waitFor(const std::function<bool()>& done) {
  QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    AnimationClock::advance(0.01);
  }
  return done();
}

}  // namespace

// A picture decoded for a box holds the pixels that show: a vector picture
// drawn at the shown size times the screen's scale, a bitmap scaled down and
// never up, a filled box cut to its middle; its size is the shown size.
TEST_F(ImageTest, PicturesDecodeForTheBoxTheyAreShownIn) {
  const QByteArray bitmap = png(QSize(100, 50));
  const struct {
    const char* what;
    QByteArray data;
    Image::Box box;
    QSize pixels;
    QSizeF points;
  } cases[] = {
      {"svg as it comes", kBandedSvg, {}, {640, 400}, {640, 400}},
      {"svg filling a card", kBandedSvg, {{345, 439}, true, 1}, {345, 439}, {345, 439}},
      {"svg filling a card at scale 2", kBandedSvg, {{345, 439}, true, 2}, {690, 878}, {345, 439}},
      {"svg fitting a square", kBandedSvg, {{320, 320}, false, 1}, {320, 200}, {320, 200}},
      {"svg fitting a larger box", kBandedSvg, {{1280, 1280}, false, 1}, {1280, 800}, {1280, 800}},
      {"bitmap fitting a smaller box", bitmap, {{40, 40}, false, 1}, {40, 20}, {40, 20}},
      {"bitmap filling a smaller box", bitmap, {{40, 40}, true, 1}, {40, 40}, {40, 40}},
      // Not scaled up: the cut keeps the picture's own pixels.
      {"bitmap filling a larger box", bitmap, {{400, 400}, true, 1}, {50, 50}, {400, 400}},
      {"bitmap fitting a larger box", bitmap, {{400, 400}, false, 2}, {100, 50}, {400, 200}},
  };
  for (const auto& c : cases) {
    const Image image = Image::fromData(c.data, c.box);
    ASSERT_FALSE(image.isNull()) << c.what;
    EXPECT_EQ(image.pixmap().size(), c.pixels) << c.what;
    EXPECT_NEAR(image.size().width(), c.points.width(), 0.5) << c.what;
    EXPECT_NEAR(image.size().height(), c.points.height(), 0.5) << c.what;
  }

  // Filling a 100 x 100 box: the picture at 160 x 100, its middle 100 kept,
  // so red at the edges (the bands' inner 10) and green in the middle.
  const QImage cut = Image::fromData(kBandedSvg, {{100, 100}, true, 1}).pixmap().toImage();
  ASSERT_EQ(cut.size(), QSize(100, 100));
  EXPECT_EQ(cut.pixelColor(2, 50), QColor(Qt::red));
  EXPECT_EQ(cut.pixelColor(50, 50), QColor(Qt::green));
  EXPECT_EQ(cut.pixelColor(97, 50), QColor(Qt::red));
}

// The memory cache keeps each size of a picture apart, and one file serves
// them all: two views asking at once for two sizes get their own.
TEST_F(ImageTest, LoaderKeepsEachSizeOfAPictureApart) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/wide.png";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(png(QSize(100, 50)));
  file.close();
  const QUrl url = QUrl::fromLocalFile(path);
  const Image::Box small{{20, 20}, false, 1};
  QSizeF full, shown;
  int calls = 0;
  ImageLoader::shared().load(url, [&](const Image& i) {
    full = i.pixmap().size();
    ++calls;
  });
  ImageLoader::shared().load(url, small, [&](const Image& i) {
    shown = i.pixmap().size();
    ++calls;
  });
  ASSERT_TRUE(waitFor([&] { return calls == 2; }));
  EXPECT_EQ(full, QSizeF(100, 50));
  EXPECT_EQ(shown, QSizeF(20, 10));

  // Again, from memory alone (the file gone, the disk cache emptied of it).
  QFile::remove(path);
  QFile::remove(ImageLoader::shared().diskPath(url));
  ImageLoader::shared().load(url, small, [&](const Image& i) {
    shown = i.pixmap().size();
    ++calls;
  });
  ImageLoader::shared().load(url, [&](const Image& i) {
    full = i.pixmap().size();
    ++calls;
  });
  ASSERT_TRUE(waitFor([&] { return calls == 4; }));
  EXPECT_EQ(full, QSizeF(100, 50));
  EXPECT_EQ(shown, QSizeF(20, 10));
  ImageLoader::shared().clearMemory();
}

// A picture larger than the whole memory cache is still kept there (alone).
TEST_F(ImageTest, PictureLargerThanTheMemoryCacheIsKept) {
  const QUrl url("http://127.0.0.1:1/images/huge.png");
  ImageLoader::shared().store(url, png(QSize(2000, 2000)));  // 16 MB of pixels
  QFile::remove(ImageLoader::shared().diskPath(url));
  EXPECT_TRUE(ImageLoader::shared().isCached(url));
  EXPECT_EQ(ImageLoader::shared().cachedImage(url).size(), QSizeF(2000, 2000));
  ImageLoader::shared().clearMemory();
}

// The HUD tells once when it has gone: not when a mark replaces the spinner,
// once when the mark's time is up, never for a dismissal with nothing shown.
TEST_F(ImageTest, HudShowsMarksAndGoesByItself) {
  QObject observer;
  int gone = 0;
  NotificationCenter::defaultCenter().addObserver(&observer, ProgressHUD::kDidDisappearNotification,
                                                  [&](const Notification&) { ++gone; });
  ProgressHUD::showWithMaskType(ProgressHUD::MaskType::Clear);
  ASSERT_TRUE(ProgressHUD::isVisible());
  EXPECT_EQ(ProgressHUD::mark(), ProgressHUD::Mark::Spinner);
  EXPECT_EQ(window->hitTest(QPointF(5, 5)), ProgressHUD::hudView());  // blocks touches
  ProgressHUD::showSuccessWithStatus(QString::fromUtf8("成功"));
  EXPECT_EQ(ProgressHUD::mark(), ProgressHUD::Mark::Success);
  EXPECT_EQ(ProgressHUD::status(), QString::fromUtf8("成功"));
  EXPECT_EQ(gone, 0);
  advance(ProgressHUD::displayDuration(QString::fromUtf8("成功")) + 0.1);
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_EQ(gone, 1);
  ProgressHUD::dismiss();
  EXPECT_EQ(gone, 1);
}
