#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// The phone's address book as the app reads it: the mobile contacts, each a
// name and one phone number. The desktop has no address book, so the shared
// source is empty until the app installs another one (a test installs a
// FixedContactsSource). Nothing here sends anything anywhere; callers decide
// what of a contact leaves the device.
struct Contact {
  QString name;
  QString phone;
  bool operator==(const Contact& other) const = default;
};

class ContactsSource {
 public:
  virtual ~ContactsSource() = default;
  // The contacts, in the address book's order; empty when there are none or
  // access was not granted.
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
