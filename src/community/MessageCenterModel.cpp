/*
 * Keeps push messages in one user-default list, oldest first. storeMessage turns a message into a
 * dated entry and appends it with appended, which keeps only the newest kCapacity entries and
 * clips every text, then schedules the write. getMessages reads the list back in reverse order,
 * clipping again, and returns it as records.
 */
#include "community/MessageCenterModel.h"

#include "community/PushMessageLimits.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "platform/UserDefaults.h"

QList<MessageCenterModelItem> MessageCenterModel::getMessages() {
  const QVariantList store = UserDefaults::standard().array(MESSAGEDICTIONARY);
  QList<MessageCenterModelItem> out;
  out.reserve(store.size());
  // Reverse iteration makes the newest entry the first record.
  for (auto it = store.crbegin(); it != store.crend(); ++it)
    out << MessageCenterModelItem::initWithDataDic(bounded(it->toMap()));
  return out;
}

QVariantMap MessageCenterModel::bounded(const QVariantMap& entry) {
  auto content = entry.constFind(QStringLiteral("content"));
  // An entry without text is returned unchanged.
  if (content == entry.constEnd()) return entry;
  QVariantMap out = entry;
  out.insert(content.key(),
             PushMessageLimits::clippedValue(*content, PushMessageLimits::kMaxContentLength));
  return out;
}

QVariantMap MessageCenterModel::entryFor(const QVariant& content, const QDate& day) {
  QVariantMap entry{{QStringLiteral("time"), day.toString(QStringLiteral("yyyy/MM/dd"))}};
  // Missing or null content leaves the key out, so the entry holds only the day.
  if (content.isValid() && !content.isNull()) entry.insert(QStringLiteral("content"), content);
  return entry;
}

QVariantList MessageCenterModel::appended(const QVariantList& store, const QVariantMap& entry) {
  QVariantList out;
  // Keeps the last kCapacity − 1 old entries to make room for the new one. With 25 stored and a
  // capacity of 20, copying starts at index 6 and keeps 19, so the result has 20 entries.
  for (qsizetype i = qMax<qsizetype>(0, store.size() - (kCapacity - 1)); i < store.size(); ++i)
    out << bounded(store.at(i).toMap());
  out << bounded(entry);
  return out;
}

void MessageCenterModel::storeMessage(const QVariant& content) {
  UserDefaults& defaults = UserDefaults::standard();
  const QVariantMap entry = entryFor(content, QDate::currentDate());
  // Messages come in bursts (a poll brings what queued up): the settings file
  // is written once for the burst, a moment later, not flushed per message.
  defaults.setSoon(MESSAGEDICTIONARY, appended(defaults.array(MESSAGEDICTIONARY), entry));
}
