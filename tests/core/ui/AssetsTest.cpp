/*
 * Scans every .cpp and .h file under the src tree of FL_SOURCE_DIR for Image::named calls whose
 * first argument is a string literal, optionally wrapped in QStringLiteral. It fails if any such
 * name has no asset, and it lists each one. Names built at run time are not seen.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "platform/ui/Image.h"

// Every image the code names must have an asset under resources/images.
TEST(AssetsTest, EveryImageNamedInTheCodeHasAnAsset) {
  const QString root = qEnvironmentVariable("FL_SOURCE_DIR");
  ASSERT_FALSE(root.isEmpty());
  const QRegularExpression named(R"(Image::named\(\s*(?:QStringLiteral\()?"([^"]+)\")");
  QStringList missing;
  int seen = 0;
  QDirIterator it(root + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (auto m = named.globalMatch(text); m.hasNext();) {
      const QString name = m.next().captured(1);
      ++seen;
      if (!Image::exists(name)) missing << name + " (" + it.fileName() + ")";
    }
  }
  // Requiring more than five matches guards against a wrong root or a pattern that finds nothing,
  // which would otherwise pass.
  EXPECT_GT(seen, 5);
  EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
  for (const char* name : {"image_loading", "loading_icon"})
    EXPECT_TRUE(Image::exists(name));
  EXPECT_TRUE(Image::named("image_loading").isAnimated());
}
