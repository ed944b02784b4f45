/*
 * Creates owner-only folders and files and replaces a file atomically by writing a temporary
 * sibling and renaming it over the target. On Unix this uses POSIX calls (mkostemp, fchmod,
 * fdatasync, rename); elsewhere it uses QDir, QFile permissions and QSaveFile. A process-wide step
 * observer, when one is set, is called at Created and at Written inside write().
 * removeStaleTemporaries sweeps the siblings that interrupted writes leave behind, matching them
 * with the same pattern isTemporaryName uses.
 */
#include "platform/PrivateFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/PlatformLog.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#else
#include <QSaveFile>
#endif

namespace {

// write()'s temporary files are "<name>.tmp-" and six letters or digits
// (mkostemp's).
constexpr char kTemporaryMarker[] = ".tmp-";
// Built once. "^.+" needs a name before ".tmp-", so "prefs.ini.tmp-a1B2c3" matches, while
// ".tmp-a1B2c3" on its own and "prefs.ini.backup" do not.
const QRegularExpression& temporaryName() {
  static const QRegularExpression re(QStringLiteral("^.+\\.tmp-[A-Za-z0-9]{6}$"));
  return re;
}

PrivateFile::StepObserver& stepObserver() {
  static PrivateFile::StepObserver observer;
  return observer;
}

// Does nothing unless setStepObserver installed an observer.
void reach(PrivateFile::Step step, const QString& temporaryPath) {
  if (stepObserver()) stepObserver()(step, temporaryPath);
}

#ifdef Q_OS_UNIX

constexpr mode_t kFolderMode = S_IRWXU;          // 0700
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;  // 0600

// Creates `path` and its missing parents, each 0700 (less the umask).
bool makeFolders(const QByteArray& path) {
  struct stat st;
  if (::stat(path.constData(), &st) == 0) return S_ISDIR(st.st_mode);
  const qsizetype slash = path.lastIndexOf('/');
  if (slash > 0 && !makeFolders(path.left(slash))) return false;
  return ::mkdir(path.constData(), kFolderMode) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const QByteArray& data) {
  const char* at = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    // write() may take fewer bytes than asked, so the loop advances and tries again; an
    // interrupted call (EINTR) is repeated instead of failing.
    const ssize_t n = ::write(fd, at, size_t(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += n;
    left -= n;
  }
  return true;
}

#endif

}  // namespace

namespace PrivateFile {

void setStepObserver(StepObserver observer) {
  stepObserver() = std::move(observer);
}

bool isTemporaryName(const QString& fileName) {
  return temporaryName().match(fileName).hasMatch();
}

int removeStaleTemporaries(const QString& folder, int minimumAgeSeconds) {
  // Example: with 60 seconds, a matching file last changed 30 seconds ago is kept and one changed
  // 2 minutes ago is removed.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minimumAgeSeconds);
  int removed = 0;
  // Hidden lets temporaries of dot-files be seen; with NoSymLinks, symbolic links are neither
  // listed nor removed.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo file = it.nextFileInfo();
    // Only names write() makes: "name.backup" beside "name" is somebody's
    // file, though it looks like the "name.XXXXXX" of older versions.
    if (!isTemporaryName(file.fileName()) || file.lastModified().toUTC() >= before) continue;
    if (QFile::remove(file.filePath()))
      ++removed;
    else
      qCWarning(lcPlatform) << "cannot remove a stale temporary file" << file.filePath();
  }
  if (removed > 0)
    qCInfo(lcPlatform) << "removed" << removed << "temporary files of writes cut short";
  return removed;
}

#ifdef Q_OS_UNIX

bool makeFolder(const QString& path) {
  // An absolute, cleaned path, so that makeFolders splits it on '/' with no ".." or doubled
  // slashes.
  const QByteArray native = QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
  struct stat st;
  if (!makeFolders(native) || ::stat(native.constData(), &st) != 0) {
    qCWarning(lcPlatform) << "cannot make folder" << path << std::strerror(errno);
    return false;
  }
  // mkdir leaves out the umask bits, so only this final folder is brought to exactly 0700; its
  // parents keep what mkdir gave them. Masking with 07777 also counts setuid, setgid and sticky
  // bits as a difference.
  if ((st.st_mode & 07777) != kFolderMode && ::chmod(native.constData(), kFolderMode) != 0) {
    qCWarning(lcPlatform) << "cannot make folder owner-only" << path << std::strerror(errno);
    return false;
  }
  return true;
}

bool makeFileOwnerOnly(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st;
  // stat follows links; a missing path or anything but a regular file returns false without a
  // warning.
  if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & 07777) == kFileMode) return true;
  if (::chmod(native.constData(), kFileMode) == 0) return true;
  qCWarning(lcPlatform) << "cannot make file owner-only" << path << std::strerror(errno);
  return false;
}

bool write(const QString& path, const QByteArray& data, Durability durability) {
  const QByteArray target = QFile::encodeName(path);
  // mkostemp replaces the six Xs in place, which is why this copy is writable; O_CLOEXEC keeps the
  // descriptor out of child processes.
  QByteArray temporary = target + kTemporaryMarker + "XXXXXX";
  // mkostemp creates the file with O_EXCL and mode 0600 less the umask, so it
  // never exists with wider rights; fchmod then makes it exactly 0600.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    qCWarning(lcPlatform) << "cannot create a file beside" << path << std::strerror(errno);
    return false;
  }
  const QString temporaryPath = QFile::decodeName(temporary);
  // A failed fchmod still reaches Created, but the && chain then skips writing, and the temporary
  // is removed below.
  bool ok = ::fchmod(fd, kFileMode) == 0;
  reach(Step::Created, temporaryPath);
  // Cached skips fdatasync; with Flushed the data are on the disk before the rename can expose
  // them under `path`.
  ok = ok && writeAll(fd, data) && (durability == Durability::Cached || ::fdatasync(fd) == 0);
  // errno is captured before close() can overwrite it; a close failure counts only when every step
  // before it succeeded.
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) reach(Step::Written, temporaryPath);
  // The temporary sits in the same folder as `path`, so rename replaces it in one step: readers
  // see either the old bytes or the new ones.
  if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
    ok = false;
    error = errno;
  }
  // Any failure removes the temporary and leaves `path` as it was.
  if (!ok) {
    ::unlink(temporary.constData());
    qCWarning(lcPlatform) << "cannot write" << path << std::strerror(error);
  }
  return ok;
}

#else

bool makeFileOwnerOnly(const QString& path) {
  // Only an existing regular file; owner read and write replace whatever permissions it had.
  return QFileInfo(path).isFile() &&
         QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool makeFolder(const QString& path) {
  // mkpath also succeeds when the folder already exists; this branch applies no owner-only mode.
  if (QDir().mkpath(path)) return true;
  qCWarning(lcPlatform) << "cannot make folder" << path;
  return false;
}

bool write(const QString& path, const QByteArray& data, Durability durability) {
  // QSaveFile writes to a temporary of its own and replaces `path` only on commit(), so Created
  // and Written receive `path` itself; durability is not used here.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  reach(Step::Created, path);
  Q_UNUSED(durability);
  file.write(data);
  reach(Step::Written, path);
  return file.commit();
}

#endif

}  // namespace PrivateFile
