#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "platform/KeyedArchive.h"
#include "platform/UserDefaults.h"

namespace {

void writeRaw(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(KeyedArchive, RoundTripsAndIsOwnerOnly) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a");
  const QVariantMap root{{"name", "张三"}, {"n", 3}, {"list", QVariantList{1, "x"}}};
  ASSERT_TRUE(KeyedArchive::write(path, root));
  EXPECT_EQ(KeyedArchive::read(path), root);
  EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST(KeyedArchive, MissingEmptyTruncatedOrAlteredReadsAsAbsent) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a");
  EXPECT_EQ(KeyedArchive::probe(path), KeyedArchive::ReadState::Missing);
  writeRaw(path, {});
  EXPECT_EQ(KeyedArchive::probe(path), KeyedArchive::ReadState::Empty);
  EXPECT_FALSE(KeyedArchive::read(path).has_value());

  const QByteArray good = KeyedArchive::encode({{"k", QString(200, 'x')}});
  for (qsizetype cut : {qsizetype(1), qsizetype(8), good.size() / 2, good.size() - 1}) {
    writeRaw(path, good.left(cut));
    EXPECT_FALSE(KeyedArchive::read(path).has_value()) << "cut at " << cut;
    EXPECT_EQ(KeyedArchive::probe(path), KeyedArchive::ReadState::Damaged);
  }
  QByteArray altered = good;
  altered[altered.size() - 3] = altered[altered.size() - 3] ^ 0x20;
  writeRaw(path, altered);
  EXPECT_FALSE(KeyedArchive::read(path).has_value());
}

TEST(UserDefaults, TypedValuesSurviveAReload) {
  QTemporaryDir dir;
  const QString path = dir.filePath("defaults");
  const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000);
  {
    UserDefaults d(path);
    d.set("text", "摇一摇");
    d.set("flag", true);
    d.set("count", 5);
    d.set("ratio", 0.25);
    d.set("when", when);
    d.set("list", QVariantList{"a", 2});
    d.set("map", QVariantMap{{"k", "v"}});
    EXPECT_TRUE(d.synchronize());
  }
  UserDefaults d(path);
  EXPECT_EQ(d.string("text"), "摇一摇");
  EXPECT_TRUE(d.boolValue("flag"));
  EXPECT_EQ(d.integer("count"), 5);
  EXPECT_DOUBLE_EQ(d.doubleValue("ratio"), 0.25);
  EXPECT_EQ(d.date("when"), when);
  EXPECT_EQ(d.array("list"), (QVariantList{"a", 2}));
  EXPECT_EQ(d.dictionary("map").value("k").toString(), "v");
  EXPECT_FALSE(d.contains("absent"));
  EXPECT_FALSE(d.boolValue("absent"));
  d.remove("text");
  EXPECT_FALSE(UserDefaults(path).contains("text"));
}

TEST(UserDefaults, DamagedFileIsMovedAsideNotOverwritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("defaults");
  writeRaw(path, "not an archive at all");
  UserDefaults d(path);
  EXPECT_FALSE(d.contains("anything"));
  ASSERT_FALSE(d.movedAsidePath().isEmpty());
  QFile aside(d.movedAsidePath());
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), QByteArray("not an archive at all"));
  d.set("k", 1);
  EXPECT_EQ(UserDefaults(path).integer("k"), 1);
}

}  // namespace
