/*
 * Picks the mobile contacts out of an address book and masks phone numbers for display.
 * getPhoneAndName feeds the shared contacts source through mobileContacts, which tests each
 * contact's first number with isPhoneNumber.
 */
#include "core/model/ReadFriends.h"

#include <QRegularExpression>

namespace ReadFriends {

bool isPhoneNumber(const QString& text) {
  // Static, so the pattern is compiled once and reused by every call.
  static const QRegularExpression pattern(
      QStringLiteral(R"(^((14[5,7])|(13[0-9])|(15[0-9])|(18[0,0-9]))\d{8}$)"));
  return pattern.match(text).hasMatch();
}

QList<Contact> mobileContacts(const QList<Contact>& addressBook) {
  QList<Contact> out;
  for (const Contact& contact : addressBook) {
    const QString phone = contact.firstPhone();
    // Dashes are removed only for the test: "138-1234-5678" is tested as "13812345678" and kept
    // with its dashes.
    QString digits = phone;
    digits.remove(QLatin1Char('-'));
    if (digits.size() == 11 && isPhoneNumber(digits))
      out << Contact(contact.familyName, contact.givenName, contact.fullName, {phone});
  }
  return out;
}

QList<Contact> getPhoneAndName() {
  return mobileContacts(ContactsSource::shared()->contacts());
}

QString maskedPhone(const QString& phone) {
  if (phone.size() < 8) return phone;
  return phone.left(3) + QStringLiteral("****") + phone.mid(7);
}

}  // namespace ReadFriends
