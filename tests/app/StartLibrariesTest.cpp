#include <gtest/gtest.h>
#include <link.h>

#include <QString>
#include <QStringList>

// Chromium and Qt Multimedia are modules the app loads on first use: nothing
// the app links may pull them in at start. (This binary links every library
// of the app; the list is taken before main(), when only what is linked has
// been loaded.)
namespace {

QStringList loadedObjects() {
  QStringList names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        static_cast<QStringList*>(data)->append(QString::fromLocal8Bit(info->dlpi_name));
        return 0;
      },
      &names);
  return names;
}

const QStringList loadedAtStart = loadedObjects();

TEST(StartLibrariesTest, NeitherChromiumNorQtMultimediaIsLoadedAtStart) {
  ASSERT_FALSE(loadedAtStart.filter("libQt6Widgets").isEmpty());
  EXPECT_TRUE(loadedAtStart.filter("libQt6WebEngine").isEmpty())
      << loadedAtStart.join('\n').toStdString();
  EXPECT_TRUE(loadedAtStart.filter("libQt6Multimedia").isEmpty())
      << loadedAtStart.join('\n').toStdString();
}

}  // namespace
