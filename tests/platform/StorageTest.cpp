/*
 * Tests the keyed archive file format and the user defaults store built on it. Archives round-trip
 * maps of the kept value kinds and are owner-only. They read as absent when missing, empty, cut
 * short, altered or crafted with counts the bytes cannot hold. Helpers build payloads and frames
 * by hand in the writer's layout, so each crafted file is wrong only where a case means it to be.
 * The UserDefaults tests cover typed reloads, held-back writes on the main queue's manual clock
 * and moving a damaged file aside.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <functional>

#include "platform/KeyedArchive.h"
#include "platform/MainQueue.h"
#include "platform/PrivateFile.h"
#include "platform/UserDefaults.h"

namespace {

// Writes the bytes as-is, without archive framing or owner-only handling, so tests can plant any
// content.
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
  // Only the group and other read bits are checked; the owner's bits are left free.
  EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST(KeyedArchive, MissingEmptyTruncatedOrAlteredReadsAsAbsent) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a");
  // probe() tells the reasons apart, where read() only yields no value.
  EXPECT_EQ(KeyedArchive::probe(path), KeyedArchive::ReadState::Missing);
  writeRaw(path, {});
  EXPECT_EQ(KeyedArchive::probe(path), KeyedArchive::ReadState::Empty);
  EXPECT_FALSE(KeyedArchive::read(path).has_value());

  const QByteArray good = KeyedArchive::encode({{"k", QString(200, 'x')}});
  // Cuts at 1 and 8 bytes end inside the framing and the others inside the payload; every one must
  // probe as Damaged.
  for (qsizetype cut : {qsizetype(1), qsizetype(8), good.size() / 2, good.size() - 1}) {
    writeRaw(path, good.left(cut));
    EXPECT_FALSE(KeyedArchive::read(path).has_value()) << "cut at " << cut;
    EXPECT_EQ(KeyedArchive::probe(path), KeyedArchive::ReadState::Damaged);
  }
  QByteArray altered = good;
  // The third-to-last byte lies in the payload, which the frame puts last, so flipping one of its
  // bits leaves a payload the stored digest no longer matches.
  altered[altered.size() - 3] = altered[altered.size() - 3] ^ 0x20;
  writeRaw(path, altered);
  EXPECT_FALSE(KeyedArchive::read(path).has_value());
}

// A payload written field by field, as QDataStream lays out a QVariantMap.
QByteArray payloadOf(const std::function<void(QDataStream&)>& fill) {
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  // Pinned to the stream version the writer uses, as CraftedFramingMatchesTheWriter checks byte
  // for byte.
  out.setVersion(QDataStream::Qt_6_4);
  fill(out);
  return payload;
}

// Frames a payload the way the writer does, with a digest that matches it.
QByteArray framed(const QByteArray& payload) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  // Writes the magic number, format version 1, the payload's SHA-256 digest and then the payload;
  // each of the two byte arrays carries QDataStream's length prefix.
  out << quint32(0x464c4b41) << quint16(1)
      << QCryptographicHash::hash(payload, QCryptographicHash::Sha256) << payload;
  return bytes;
}

// A one-entry map whose value starts with this type id (not null).
void entryOfType(QDataStream& out, QMetaType::Type type) {
  // Writes one entry: the key "k", the value's type id and the null flag that QVariant streaming
  // writes after it. The caller streams the value itself next.
  out << quint32(1) << QStringLiteral("k") << quint32(type) << qint8(0);
}

// A count far beyond the bytes left in any file these tests write.
constexpr quint32 kBillions = 0xfffffff0u;

TEST(KeyedArchive, CraftedFramingMatchesTheWriter) {
  const QByteArray payload = payloadOf([](QDataStream& out) {
    entryOfType(out, QMetaType::QVariantList);
    out << quint32(2) << QVariant(1) << QVariant("two");
  });
  // Matching encode() byte for byte shows that the crafted cases below differ from real archives
  // only in the counts they lie about.
  EXPECT_EQ(framed(payload), KeyedArchive::encode({{"k", QVariantList{1, "two"}}}));
  EXPECT_EQ(KeyedArchive::decode(framed(payload)), (QVariantMap{{"k", QVariantList{1, "two"}}}));
}

// Counts and lengths are checked against the bytes that remain before
// anything is allocated for them (a valid digest proves nothing: anyone who can
// write the file can compute one).
TEST(KeyedArchive, CountsBeyondTheFileReadAsDamaged) {
  struct Case {
    const char* name;
    std::function<void(QDataStream&)> fill;
  };
  // Most cases put a count or length where a real value would go and then stop, so no bytes back
  // it.
  const Case cases[] = {
      {"map of billions", [](QDataStream& out) { out << kBillions; }},
      {"list of billions",
       [](QDataStream& out) {
         entryOfType(out, QMetaType::QVariantList);
         out << kBillions;
       }},
      {"string list of billions",
       [](QDataStream& out) {
         entryOfType(out, QMetaType::QStringList);
         out << kBillions;
       }},
      {"byte array list of billions",
       [](QDataStream& out) {
         entryOfType(out, QMetaType::QByteArrayList);
         out << kBillions;
       }},
      {"nested map of billions",
       [](QDataStream& out) {
         entryOfType(out, QMetaType::QVariantMap);
         out << kBillions;
       }},
      {"hash of billions",
       [](QDataStream& out) {
         entryOfType(out, QMetaType::QVariantHash);
         out << kBillions;
       }},
      {"text longer than the file",
       [](QDataStream& out) {
         entryOfType(out, QMetaType::QString);
         // A QString's length prefix counts bytes, and this one is far larger than the file.
         out << quint32(0x7ffffff0);
       }},
      {"key longer than the file", [](QDataStream& out) { out << quint32(1) << kBillions; }},
      {"a kind of value not kept (a polygon of billions)",
       [](QDataStream& out) {
         entryOfType(out, QMetaType::QPolygon);
         out << kBillions;
       }},
      // Each level is 9 bytes, so a 9 MB file would take as many nested reads
      // as it has levels, deeper than any stack.
      {"lists nested a million deep",
       [](QDataStream& out) {
         entryOfType(out, QMetaType::QVariantList);
         for (int i = 0; i < 1000000; ++i)
           out << quint32(1) << quint32(QMetaType::QVariantList) << qint8(0);
         // The innermost list is empty, so the nesting is well formed and only its depth is wrong.
         out << quint32(0);
       }},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString path = dir.filePath("defaults");
    writeRaw(path, framed(payloadOf(c.fill)));
    EXPECT_FALSE(KeyedArchive::read(path).has_value()) << c.name;
    EXPECT_EQ(KeyedArchive::probe(path), KeyedArchive::ReadState::Damaged) << c.name;
    // Opening defaults on the same bad file must start empty and move the file aside.
    UserDefaults defaults(path);
    EXPECT_FALSE(defaults.contains("k")) << c.name;
    EXPECT_FALSE(defaults.movedAsidePath().isEmpty()) << c.name;
  }
  // The outer lengths are bounded too.
  QByteArray lying;
  QDataStream out(&lying, QIODevice::WriteOnly);
  // Valid magic and version are followed by a digest field and a payload length that claim more
  // bytes than follow, so decode must fail.
  out << quint32(0x464c4b41) << quint16(1) << quint32(32) << QByteArray(32, 'x') << kBillions;
  EXPECT_FALSE(KeyedArchive::decode(lying).has_value());
}

TEST(KeyedArchive, EveryKindOfValueKeptReadsBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a");
  // Covers each value kind the archive keeps, including null, empty, nested lists, maps and
  // hashes, all of which must compare equal after a read.
  const QVariantMap root{
      {"text", "摇一摇"},
      {"empty", QString()},
      {"bytes", QByteArray("\0\1", 2)},
      {"n", 7},
      {"big", qint64(1) << 40},
      {"u", 7u},
      {"ratio", 0.5},
      {"flag", false},
      {"when", QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)},
      {"day", QDate(2024, 2, 29)},
      {"url", QUrl("http://127.0.0.1/x?y=1")},
      {"id", QUuid::createUuid()},
      {"none", QVariant::fromValue(nullptr)},
      {"strings", QStringList{"a", "b"}},
      {"json", QVariantMap{{"list", QVariantList{1, "x", QVariant(), QVariantMap{{"k", 1.5}}}},
                           {"hash", QVariantHash{{"h", true}}}}},
  };
  ASSERT_TRUE(KeyedArchive::write(path, root));
  EXPECT_EQ(KeyedArchive::read(path), root);
}

TEST(KeyedArchive, RefusesToKeepWhatWouldNotReadBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a");
  ASSERT_TRUE(KeyedArchive::write(path, {{"k", 1}}));
  // The write is refused because the value would not read back, and the file written before stays
  // as it was.
  EXPECT_FALSE(KeyedArchive::write(path, {{"k", QRegularExpression("x")}}));
  EXPECT_EQ(KeyedArchive::read(path), (QVariantMap{{"k", 1}}));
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
  // A new object on the same path sees only what reached the file.
  UserDefaults d(path);
  EXPECT_EQ(d.string("text"), "摇一摇");
  EXPECT_TRUE(d.boolValue("flag"));
  EXPECT_EQ(d.integer("count"), 5);
  EXPECT_DOUBLE_EQ(d.doubleValue("ratio"), 0.25);
  EXPECT_EQ(d.date("when"), when);
  EXPECT_EQ(d.array("list"), (QVariantList{"a", 2}));
  EXPECT_EQ(d.dictionary("map").value("k").toString(), "v");
  EXPECT_FALSE(d.contains("absent"));
  // An absent key reads as false rather than failing.
  EXPECT_FALSE(d.boolValue("absent"));
  d.remove("text");
  // No synchronize() follows remove(), yet a new object no longer sees the key, so remove()
  // reaches the file on its own.
  EXPECT_FALSE(UserDefaults(path).contains("text"));
}

// A value a key holds writes nothing; setSoon() values read at once, reach the
// file in one write a moment later, and go with synchronize() or the end of
// the object when that comes first.
TEST(UserDefaults, HeldBackValuesAreWrittenOnceAndNeverLost) {
  QTemporaryDir dir;
  const QString path = dir.filePath("defaults");
  // With the manual clock, the held-back write happens only when advance() moves time.
  MainQueue::main().useManualClock(true);
  int writes = 0;
  // Counts Written steps, which come once per file write through PrivateFile.
  PrivateFile::setStepObserver([&](PrivateFile::Step step, const QString&) {
    if (step == PrivateFile::Step::Written) ++writes;
  });
  {
    UserDefaults d(path);
    d.set("colour", "E8573C");
    // Setting the value the key already holds adds no write: two sets and the synchronize make a
    // single write.
    d.set("colour", "E8573C");
    EXPECT_TRUE(d.synchronize());
    EXPECT_EQ(writes, 1);
    d.setSoon("colour", "29b06e");
    d.setSoon("colour", "6cb792");
    EXPECT_EQ(d.string("colour"), "6cb792");
    // A fresh object reads the file, which still holds the synchronized value until the moment
    // passes.
    EXPECT_EQ(UserDefaults(path).string("colour"), "E8573C");
    MainQueue::main().advance(UserDefaults::kSoonSeconds);
    // The two setSoon() calls became one write that carries the later value.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(UserDefaults(path).string("colour"), "6cb792");
    d.setSoon("colour", "ff8124");
    EXPECT_TRUE(d.synchronize());
    MainQueue::main().advance(UserDefaults::kSoonSeconds);
    // synchronize() wrote ff8124 as the third write and left nothing for the timer, so advancing
    // adds none.
    EXPECT_EQ(writes, 3);
    d.setSoon("colour", "d3561f");
  }
  // Ending d's scope wrote the pending d3561f as the fourth write, without waiting for the clock.
  EXPECT_EQ(writes, 4);
  EXPECT_EQ(UserDefaults(path).string("colour"), "d3561f");
  // The observer captures writes by reference, and that variable ends with this test, so the
  // observer is cleared here.
  PrivateFile::setStepObserver({});
}

TEST(UserDefaults, DamagedFileIsMovedAsideNotOverwritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("defaults");
  writeRaw(path, "not an archive at all");
  UserDefaults d(path);
  EXPECT_FALSE(d.contains("anything"));
  // The moved-aside copy keeps the damaged bytes unchanged.
  ASSERT_FALSE(d.movedAsidePath().isEmpty());
  QFile aside(d.movedAsidePath());
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), QByteArray("not an archive at all"));
  // After the move the path is free, so the next set writes a new archive there, which a fresh
  // object reads back.
  d.set("k", 1);
  EXPECT_EQ(UserDefaults(path).integer("k"), 1);
}

}  // namespace
