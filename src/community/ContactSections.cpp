/*
 * Groups contacts into lettered sections with ICU's alphabetic index for the Chinese locale,
 * indexing each contact by sortName and storing its list position as the record data. The buckets
 * are then read back in order, and isEnabled separately decides which rows can be reached.
 */
#include "community/ContactSections.h"

#include <unicode/alphaindex.h>
#include <unicode/locid.h>

#include "community/CommunityLog.h"

namespace ContactSections {

QString sortName(const Contact& contact) {
  if (!contact.familyName.isEmpty()) return contact.familyName;
  if (!contact.fullName.isEmpty()) return contact.fullName;
  return contact.givenName;
}

QList<ContactSection> group(const QList<Contact>& contacts) {
  UErrorCode status = U_ZERO_ERROR;
  icu::AlphabeticIndex index(icu::Locale::getChinese(), status);
  // The loop stops at the first ICU error. Each record carries its position i, so the bucket pass
  // can fetch the contact back with contacts.at.
  for (qsizetype i = 0; i < contacts.size() && U_SUCCESS(status); ++i) {
    const QString name = sortName(contacts[i]);
    index.addRecord(
        icu::UnicodeString(reinterpret_cast<const UChar*>(name.utf16()), int32_t(name.size())),
        reinterpret_cast<const void*>(static_cast<intptr_t>(i)), status);
  }
  if (U_FAILURE(status)) {
    qCWarning(lcCommunity) << "contact index failed:" << u_errorName(status);
    // When ICU fails, every contact goes into one "#" section, or there are no sections when the
    // list is empty.
    return contacts.isEmpty() ? QList<ContactSection>{}
                              : QList<ContactSection>{{QStringLiteral("#"), contacts}};
  }
  QList<ContactSection> letters;
  ContactSection other{QStringLiteral("#"), {}};
  index.resetBucketIterator(status);
  while (index.nextBucket(status)) {
    ContactSection section;
    const icu::UnicodeString& label = index.getBucketLabel();
    section.title = QString(reinterpret_cast<const QChar*>(label.getBuffer()), label.length());
    index.resetRecordIterator();
    while (index.nextRecord(status))
      section.contacts << contacts.at(
          static_cast<qsizetype>(reinterpret_cast<intptr_t>(index.getRecordData())));
    // Only a normal bucket whose label is a single letter A to Z becomes its own section.
    // Underflow, overflow and inflow buckets, and any other label, merge into "#", which is
    // appended after the letters.
    const bool letter = index.getBucketLabelType() == U_ALPHAINDEX_NORMAL &&
                        section.title.size() == 1 && section.title[0] >= QLatin1Char('A') &&
                        section.title[0] <= QLatin1Char('Z');
    if (!letter) {
      other.contacts << section.contacts;
    } else if (!section.contacts.isEmpty()) {
      letters << section;
    }
  }
  if (!other.contacts.isEmpty()) letters << other;
  return letters;
}

}  // namespace ContactSections

bool ContactSections::isEnabled(const Contact& contact) {
  for (const QString& phone : contact.phones)
    if (!phone.trimmed().isEmpty()) return true;
  return false;
}
