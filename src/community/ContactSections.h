#pragma once

#include <QList>
#include <QString>

#include "platform/ContactsSource.h"

// The address book grouped for the contact list, as the phone's indexed
// collation does it in the Chinese locale: sections "A" to "Z" by the pinyin
// of the sort name, then "#" for every other name; names sorted by collation
// inside a section; empty sections left out.
struct ContactSection {
  QString title;
  QList<Contact> contacts;
};

namespace ContactSections {

// The name a contact is sorted and matched by: its family name, else its
// composite name, else its given name.
QString sortName(const Contact& contact);
QList<ContactSection> group(const QList<Contact>& contacts);
// Whether the list enables the contact's row: only a contact with a phone
// number can be reached; the others are listed in grey.
bool isEnabled(const Contact& contact);

}  // namespace ContactSections
