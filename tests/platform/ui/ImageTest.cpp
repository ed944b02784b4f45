#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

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

// Pictures decode on a worker thread, except SVG files, whose text must come
// out as the main thread draws it.
TEST_F(ImageTest, OnlyNonSvgPicturesDecodeOnAnyThread) {
  const struct {
    QByteArray data;
    bool anyThread;
  } cases[] = {
      {"<?xml version=\"1.0\"?><svg/>", false},
      {"\n  <svg xmlns=\"http://www.w3.org/2000/svg\"/>", false},
      {QByteArray("\x1f\x8b\x08\x00", 4), false},  // SVGZ
      {QByteArray("\x89PNG\r\n\x1a\n", 8), true},
      {"GIF89a", true},
      {QByteArray("\xff\xd8\xff\xe0", 4), true},  // JPEG
  };
  for (const auto& c : cases)
    EXPECT_EQ(Image::decodesOnAnyThread(c.data), c.anyThread) << c.data.toHex().toStdString();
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
