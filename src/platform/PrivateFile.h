#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The app's private files: folders only the owner may enter (0700) and files
// only the owner may read (0600) from their first byte, whatever the umask.
namespace PrivateFile {

// Makes `path` a folder, creating missing parents as owner-only folders too.
// The folder itself is set to 0700 even when it was already there (older
// versions made it 0755). False when it cannot be made.
bool makeFolder(const QString& path);

// Makes the file at `path` owner-only (0600) when its mode is anything else
// (a file an older version wrote 0644). False when it is not there or cannot
// be changed.
bool makeFileOwnerOnly(const QString& path);

// How far write() goes before it renames: Flushed waits until the bytes are on
// the disk (settings, anything that must survive a power cut); Cached leaves
// that to the system, for files the app can fetch again (the image cache),
// where waiting on the disk would only stall the caller.
enum class Durability { Flushed, Cached };

// Replaces `path` with `data` atomically: the bytes go to a new temporary file
// beside it ("<name>.tmp-XXXXXX"), created 0600 before anything is written, flushed to disk (unless
// Cached) and then renamed over `path`. A write cut short leaves `path` as it
// was (and at worst an owner-only temporary file). False when the data were
// not kept.
bool write(const QString& path, const QByteArray& data,
           Durability durability = Durability::Flushed);

// Removes the temporary files that writes cut short (the process killed
// between creating one and its rename) left anywhere below `folder`: files
// named as write() names them, last changed more than `minimumAgeSeconds` ago
// (a younger one may belong to a write under way in another process). No other
// name goes: an older version's "name.XXXXXX" cannot be told from somebody's
// "name.backup" beside "name", so both stay. Returns how many were removed.
// The app calls it once at start.
constexpr int kStaleTemporaryAgeSeconds = 60;
int removeStaleTemporaries(const QString& folder,
                           int minimumAgeSeconds = kStaleTemporaryAgeSeconds);
// Whether `fileName` is named as write() names its temporary files.
bool isTemporaryName(const QString& fileName);

// For tests: called during write() once the temporary file exists (Created,
// still empty) and once the data are in it, just before the rename (Written).
enum class Step { Created, Written };
using StepObserver = std::function<void(Step step, const QString& temporaryPath)>;
void setStepObserver(StepObserver observer);

}  // namespace PrivateFile
