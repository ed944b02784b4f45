#include "community/MessageCenterModel.h"

#include "core/model/FLUserDefaultsKeys.h"
#include "platform/UserDefaults.h"

QList<MessageCenterModelItem> MessageCenterModel::getMessages() {
  const QVariantList store = UserDefaults::standard().array(MESSAGEDICTIONARY);
  QList<MessageCenterModelItem> out;
  out.reserve(store.size());
  for (auto it = store.crbegin(); it != store.crend(); ++it)
    out << MessageCenterModelItem::initWithDataDic(it->toMap());
  return out;
}

QVariantMap MessageCenterModel::entryFor(const QVariant& content, const QDate& day) {
  QVariantMap entry{{QStringLiteral("time"), day.toString(QStringLiteral("yyyy/MM/dd"))}};
  if (content.isValid() && !content.isNull()) entry.insert(QStringLiteral("content"), content);
  return entry;
}

QVariantList MessageCenterModel::appended(const QVariantList& store, const QVariantMap& entry) {
  QVariantList out = store;
  while (out.size() > kCapacity - 1)
    out.removeFirst();
  out << entry;
  return out;
}

void MessageCenterModel::storeMessage(const QVariant& content) {
  UserDefaults& defaults = UserDefaults::standard();
  const QVariantMap entry = entryFor(content, QDate::currentDate());
  defaults.set(MESSAGEDICTIONARY, appended(defaults.array(MESSAGEDICTIONARY), entry));
  defaults.synchronize();
}
