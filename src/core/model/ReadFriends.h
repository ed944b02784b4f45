#pragma once

#include <QList>
#include <QString>

#include "platform/ContactsSource.h"

// The mobile contacts the friends' board sends: from the address book, in its
// order, those whose first number is an 11-digit mobile number once dashes are
// removed, each with that one number as stored (dashes kept).
namespace ReadFriends {

QList<Contact> mobileContacts(const QList<Contact>& addressBook);
// The shared address book's mobile contacts.
QList<Contact> getPhoneAndName();
// The mobile-number pattern (145, 147, 13x, 15x, 18x and eight digits).
bool isPhoneNumber(const QString& text);
// Another user's phone number as a row shows it: "138****8000" for eleven
// characters and more, the text itself when shorter.
QString maskedPhone(const QString& phone);

}  // namespace ReadFriends
