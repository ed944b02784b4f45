#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// One person of the address book as the app reads it: the name parts and the
// phone numbers as stored, in the address book's order. Nothing else of a
// card is kept.
struct Contact {
  QString familyName;
  QString givenName;
  QString fullName;  // the composite name ("FN"); "" when the card has none
  QStringList phones;

  Contact() = default;
  Contact(QString family, QString given, QString full, QStringList numbers)
      : familyName(std::move(family)),
        givenName(std::move(given)),
        fullName(std::move(full)),
        phones(std::move(numbers)) {}
  // A contact known by one name and one number (tests, demos).
  static Contact named(const QString& name, const QString& phone) {
    return Contact(name, QString(), name, phone.isEmpty() ? QStringList() : QStringList{phone});
  }

  // The family name followed directly by the given name.
  QString name() const { return familyName + givenName; }
  // The first number as stored, "" when there is none.
  QString firstPhone() const { return phones.value(0); }
  bool operator==(const Contact& other) const = default;
};

// The phone's address book. The shared source is empty until the app
// installs another one: the desktop app installs a VCardContactsSource, a test
// a FixedContactsSource. Nothing here sends anything anywhere; callers decide
// what of a contact leaves the device.
class ContactsSource {
 public:
  // Posted on NotificationCenter::defaultCenter() when the contacts changed.
  static constexpr char kDidChangeNotification[] = "ContactsSourceDidChangeNotification";

  virtual ~ContactsSource() = default;
  // The contacts read so far, in the address book's order; empty when there
  // are none, access was not granted or nothing was read yet.
  virtual QList<Contact> contacts() const = 0;

  // Reads the address book without blocking: a source that must ask the user
  // or read a file first does so, then calls `completion` once on the main
  // thread with the contacts (empty when access is refused). The default
  // hands over contacts() on the next turn of the main queue.
  using ContactsBlock = std::function<void(const QList<Contact>& contacts)>;
  virtual void readContacts(ContactsBlock completion);

  // The source the app reads (an EmptyContactsSource by default).
  static std::shared_ptr<ContactsSource> shared();
  // Installs a source; nullptr puts the empty one back.
  static void setShared(std::shared_ptr<ContactsSource> source);
};

// No address book: no contacts.
class EmptyContactsSource : public ContactsSource {
 public:
  QList<Contact> contacts() const override { return {}; }
};

// A fixed list of contacts (tests, demos).
class FixedContactsSource : public ContactsSource {
 public:
  explicit FixedContactsSource(QList<Contact> contacts) : m_contacts(std::move(contacts)) {}
  QList<Contact> contacts() const override { return m_contacts; }
  void setContacts(QList<Contact> contacts) { m_contacts = std::move(contacts); }

 private:
  QList<Contact> m_contacts;
};
