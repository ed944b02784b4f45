/*
 * Reads contacts through a chain of asynchronous steps (ask for access, pick a file, parse it)
 * that end in finish(). finish() stores the list and answers every completion queued by
 * readContacts() since the last finish. m_busy makes calls that arrive during a read join the
 * queue instead of starting another read, and m_refused turns later reads into an empty answer.
 * The grant and the file path live in the given UserDefaults, so a later launch goes straight to
 * loading the remembered file. A QFileSystemWatcher reloads that file when it changes and then
 * posts the change notification.
 */
#include "platform/VCardContactsSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QThreadPool>
#include <memory>
#include <utility>

#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/PlatformLog.h"
#include "platform/UserDefaults.h"
#include "platform/VCardReader.h"

namespace {
// A vCard file larger than this is not an address book.
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
}  // namespace

// Reported when the file opened but held no BEGIN:VCARD line; kUnreadableText covers a file that
// could not be opened or is over the size limit.
const QString VCardContactsSource::kNotAVCardText =
    QStringLiteral("所选文件不是通讯录名片文件(vCard)，通讯录为空");
const QString VCardContactsSource::kUnreadableText =
    QStringLiteral("无法读取所选的通讯录文件，通讯录为空");

VCardContactsSource::VCardContactsSource(UserDefaults& defaults, AskAccess ask, PickFile pick,
                                         ReportProblem report)
    : m_defaults(defaults),
      m_ask(std::move(ask)),
      m_pick(std::move(pick)),
      m_report(std::move(report)),
      m_watcher(new QFileSystemWatcher(this)) {
  connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
    // Changes to any other path are ignored; a change to the remembered file reloads it with
    // notify, so listeners hear of it.
    if (path == filePath()) load(path, true);
  });
}

VCardContactsSource::~VCardContactsSource() = default;

QString VCardContactsSource::filePath() const {
  return m_defaults.string(kPathKey);
}

void VCardContactsSource::readContacts(ContactsBlock completion) {
  // A null completion still starts a read but waits for nothing.
  if (completion) m_waiting << std::move(completion);
  // The read already under way answers this completion too when it finishes.
  if (m_busy) return;
  if (m_refused) {
    QPointer<VCardContactsSource> self(this);
    // The empty answer comes on a later turn of the main queue, so a completion is never called
    // from inside readContacts(), and it is dropped if this object is gone by then.
    MainQueue::main().post([self] {
      if (self) self->finish({});
    });
    return;
  }
  m_busy = true;
  // Without a stored grant the user is asked first, even when a path is remembered.
  if (!m_defaults.boolValue(kGrantedKey)) {
    askThenPick();
    return;
  }
  const QString path = filePath();
  // A remembered file that has since disappeared makes the user pick again.
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    pickThenLoad();
    return;
  }
  load(path, false);
}

void VCardContactsSource::askThenPick() {
  QPointer<VCardContactsSource> self(this);
  // The shared flag lets the callback act only on the first answer, however often the asker calls
  // it; the QPointer drops calls that come after this object is destroyed.
  auto answered = std::make_shared<bool>(false);
  m_ask([self, answered](Answer answer) {
    if (!self || std::exchange(*answered, true)) return;
    switch (answer) {
      case Answer::Refused:
        // A refusal holds for this launch: nothing is asked or read again.
        self->m_refused = true;
        self->finish({});
        return;
      case Answer::Unanswered:
        // No for now; the next read asks again.
        self->finish({});
        return;
      case Answer::Granted:
        // The grant is written and synchronized before the pick starts, so it holds even if the
        // pick never answers.
        self->m_defaults.set(kGrantedKey, true);
        self->m_defaults.synchronize();
        self->pickThenLoad();
        return;
    }
  });
}

void VCardContactsSource::pickThenLoad() {
  QPointer<VCardContactsSource> self(this);
  auto answered = std::make_shared<bool>(false);
  m_pick([self, answered](const QString& path) {
    if (!self || std::exchange(*answered, true)) return;
    // Cancelling the pick answers the waiting completions with no contacts and remembers no path.
    if (path.isEmpty()) {
      self->finish({});
      return;
    }
    self->m_defaults.set(kPathKey, path);
    self->m_defaults.synchronize();
    self->load(path, false);
  });
}

void VCardContactsSource::load(const QString& path, bool notify) {
  // Set here as well, because a watcher reload starts without going through readContacts().
  m_busy = true;
  watch(path);
  QPointer<VCardContactsSource> self(this);
  QThreadPool::globalInstance()->start([self, path, notify] {
    QFile file(path);
    // A file over kMaxFileBytes counts as unreadable, and the read itself is capped at that size.
    const bool readable = file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileBytes;
    const VCardReader::Result result =
        readable ? VCardReader::read(file.read(kMaxFileBytes)) : VCardReader::Result{};
    // The result returns to the main thread through the application object's queue; self is
    // checked there, so a source destroyed during the parse gets nothing.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, result, readable, notify] {
          if (!self) return;
          if (!readable || !result.isVCard) {
            qCWarning(lcPlatform) << "address book file not usable";
            // A readable file with no BEGIN:VCARD reports kNotAVCardText, and a file that failed
            // to open or was too large reports kUnreadableText; either way the contacts become
            // empty.
            if (self->m_report) self->m_report(readable ? kNotAVCardText : kUnreadableText);
          }
          self->finish(result.contacts);
          // Only a watcher reload announces a change; a read started through readContacts()
          // answers its completions instead.
          if (notify)
            NotificationCenter::defaultCenter().post(
                QString::fromLatin1(ContactsSource::kDidChangeNotification));
        },
        Qt::QueuedConnection);
  });
}

void VCardContactsSource::watch(const QString& path) {
  // Editors replace the file: watch it again on every load.
  if (!m_watcher->files().isEmpty()) m_watcher->removePaths(m_watcher->files());
  if (QFileInfo::exists(path)) m_watcher->addPath(path);
}

void VCardContactsSource::finish(const QList<Contact>& contacts) {
  m_busy = false;
  m_contacts = contacts;
  // The queue is taken before the calls, so a completion that calls readContacts() again starts a
  // new read with a fresh queue instead of being answered with this list.
  const QList<ContactsBlock> waiting = std::exchange(m_waiting, {});
  for (const ContactsBlock& block : waiting)
    block(m_contacts);
}
