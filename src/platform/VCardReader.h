#pragma once

#include <QByteArray>
#include <QList>

#include "platform/ContactsSource.h"

// Reads the contacts of a vCard file (versions 2.1, 3.0 and 4.0, as phones
// export them): the name parts of "N", the composite name of "FN" and every
// "TEL" number, in file order. Folded lines, quoted-printable values and the
// CHARSET parameter are understood; every other property is skipped.
namespace VCardReader {

struct Result {
  QList<Contact> contacts;
  bool isVCard = false;  // false: no "BEGIN:VCARD" in the data
};

Result read(const QByteArray& data);

}  // namespace VCardReader
