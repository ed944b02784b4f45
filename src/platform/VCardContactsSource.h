#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/ContactsSource.h"

class QFileSystemWatcher;
class UserDefaults;

// The desktop's address book: a vCard file the user picks. The first read
// asks, as a phone does, whether the app may use the address book; on yes the
// user picks the file. The grant and the file's path are remembered; a
// refusal holds until the next launch. A question closed without an answer
// is no for this read only: the next read asks again. The file is parsed off the main thread
// and only names and numbers are kept, in memory; a changed file is a changed
// address book (kDidChangeNotification). Contacts are never stored or logged.
class VCardContactsSource : public QObject, public ContactsSource {
  Q_OBJECT
 public:
  // What the user said to the question.
  enum class Answer { Granted, Refused, Unanswered };
  // Asks for access and answers once on the main thread, also when the
  // question goes without an answer (Unanswered).
  using AskAccess = std::function<void(std::function<void(Answer answer)> answer)>;
  // Lets the user pick a file; answers once with its path, "" when cancelled.
  using PickFile = std::function<void(std::function<void(const QString& path)> answer)>;
  // Tells the user the picked file could not be used.
  using ReportProblem = std::function<void(const QString& message)>;

  static constexpr char kGrantedKey[] = "FLContactsAccessGranted";
  static constexpr char kPathKey[] = "FLContactsVCardPath";
  static const QString kNotAVCardText;
  static const QString kUnreadableText;

  VCardContactsSource(UserDefaults& defaults, AskAccess ask, PickFile pick,
                      ReportProblem report = {});
  ~VCardContactsSource() override;

  QList<Contact> contacts() const override { return m_contacts; }
  void readContacts(ContactsBlock completion) override;

  bool isRefused() const { return m_refused; }
  QString filePath() const;

 private:
  void askThenPick();
  void pickThenLoad();
  void load(const QString& path, bool notify);
  void finish(const QList<Contact>& contacts);
  void watch(const QString& path);

  UserDefaults& m_defaults;
  AskAccess m_ask;
  PickFile m_pick;
  ReportProblem m_report;
  QList<Contact> m_contacts;
  QList<ContactsBlock> m_waiting;
  bool m_busy = false;
  bool m_refused = false;
  QFileSystemWatcher* m_watcher = nullptr;
};
