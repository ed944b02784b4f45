#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QUrl>

#include "TestEnv.h"
#include "platform/AppPaths.h"
#include "platform/ui/ImageLoader.h"

namespace {

int modeOf(const QString& path) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return int(st.st_mode & 07777);
}

// The disk cache lives in the app's private folder: the folder owner-only, each
// image file 0600 whatever the umask.
using ImageCacheFile = AppFilesTest;

TEST_F(ImageCacheFile, IsOwnerOnly) {
  const mode_t old = ::umask(0);
  const QUrl url("http://127.0.0.1/images/private.png");
  ImageLoader::shared().store(url, "not really an image");
  ::umask(old);
  const QString path = ImageLoader::shared().diskPath(url);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "not really an image");
  EXPECT_EQ(modeOf(path), 0600);
  EXPECT_EQ(modeOf(AppPaths::caches() + "/images"), 0700);
  EXPECT_EQ(modeOf(AppPaths::caches()), 0700);
  QFile::remove(path);
}

}  // namespace
