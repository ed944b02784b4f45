#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// Keyed archives: a dictionary of values written to one file. Writes are atomic
// and the file is readable by its owner only from its first byte; a file that
// is damaged, cut short or declares more entries than its bytes can hold reads
// as absent, never as half a dictionary.
//
// Values may be numbers, bools, text (QString, QByteArray, QChar, QUrl, QUuid),
// dates and times, sizes, points and rectangles, nulls, and lists and maps of
// these (QVariantList/Map/Hash, QStringList, QByteArrayList), nested up to 64
// deep. write() refuses anything else rather than keep a file that would not
// read back.
namespace KeyedArchive {

bool write(const QString& path, const QVariantMap& root);

// The archived dictionary; nullopt when the file is missing, empty or damaged.
std::optional<QVariantMap> read(const QString& path);

// Why the last read of `path` gave nothing: "missing", "empty" or "damaged".
enum class ReadState { Ok, Missing, Empty, Damaged };
ReadState probe(const QString& path);

QByteArray encode(const QVariantMap& root);
std::optional<QVariantMap> decode(const QByteArray& bytes);

}  // namespace KeyedArchive
