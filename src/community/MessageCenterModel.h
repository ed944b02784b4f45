#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "core/model/BaseModel.h"

// One stored push message: the day it arrived ("yyyy/MM/dd") and its text.
class MessageCenterModelItem : public BaseModel {
  FL_RECORD(MessageCenterModelItem, {"time"}, {"content"})
  FL_TEXT(time, setTime)
  FL_TEXT(content, setContent)
};

// The message store: the last kCapacity push messages under the user default
// "MESSAGEDICTIONARY", oldest first. Only a new push message changes it.
class MessageCenterModel {
 public:
  static constexpr int kCapacity = 20;

  // The stored entries as records, newest first, texts cut to length.
  static QList<MessageCenterModelItem> getMessages();

  // The entry of a message that arrived on `day`: {"time", "content"}, without
  // "content" when the message had none.
  static QVariantMap entryFor(const QVariant& content, const QDate& day);
  // The store with the entry appended, the oldest dropped past kCapacity.
  // Texts longer than PushMessageLimits allows (an older store's) are cut.
  static QVariantList appended(const QVariantList& store, const QVariantMap& entry);
  // The entry with its text cut to PushMessageLimits::kMaxContentLength.
  static QVariantMap bounded(const QVariantMap& entry);
  // Appends the entry of a message arriving today; the store is written a
  // moment later (UserDefaults::setSoon), once for a burst of messages. The
  // push service sends a message again until the written file holds it (see
  // DesktopPushClient), so the app killed before that write loses none.
  static void storeMessage(const QVariant& content);
};
