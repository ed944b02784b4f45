#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// Keyed archives: a dictionary of values written to one file. Writes are atomic,
// owner-only from the first byte; a file that is damaged or cut
// short reads as absent, never as half a dictionary.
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
