#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <type_traits>

#include "core/model/BaseModel.h"
#include "core/net/ApiEndpoint.h"

// Small pieces the home, deal and account models share.
namespace HomeModelSupport {

// The reply as the data of a model block: the dictionary, or nothing.
inline QVariant replyData(const std::optional<QVariantMap>& json) {
  return json ? QVariant(*json) : QVariant();
}

// What a failed request hands over as T: the reply (or nothing) where the
// block takes the server's dictionary or a raw value, an empty T otherwise.
template <class T>
T failedData(const std::optional<QVariantMap>& json) {
  if constexpr (std::is_same_v<T, QVariantMap>)
    return json.value_or(QVariantMap());
  else if constexpr (std::is_same_v<T, QVariant>)
    return replyData(json);
  else
    return T();
}

template <class T>
T failedData(const std::optional<QJsonObject>& json) {
  if constexpr (std::is_same_v<T, QVariantMap>)
    return json ? json->toVariantMap() : QVariantMap();
  else if constexpr (std::is_same_v<T, QVariant>)
    return json ? QVariant(json->toVariantMap()) : QVariant();
  else
    return T();
}

// Calls the block when there is one (an empty block is never called).
template <class T>
void finish(const TypedResultBlock<T>& block, const std::type_identity_t<T>& data,
            const QString& msg, bool ok) {
  if (block) block(data, msg, ok);
}

// The items of "data" with the listed fields decrypted, in order; an absent
// or non-list "data" gives an empty list.
QVariantList decryptedList(const QVariant& data, const QStringList& fields, const QString& desKey);

// One record per dictionary of "data", the listed fields decrypted first.
// Each record is filled straight from the reply's item, decrypting the
// listed fields as they are read (the item is not copied).
template <class Record>
QList<Record> decryptedRecords(const QVariant& data, const QStringList& fields,
                               const QString& desKey) {
  QList<Record> out;
  if (data.typeId() != QMetaType::QVariantList) return out;
  const QVariantList items = data.toList();
  out.reserve(items.size());
  const auto decrypt = [&](const QString& key, const QVariant& value) {
    return fields.contains(key) ? ApiReply::decryptValue(value, desKey) : value;
  };
  for (const QVariant& item : items) {
    if (item.typeId() == QMetaType::QVariantMap && !desKey.isNull()) {
      Record record;
      record.setAttributes(*static_cast<const QVariantMap*>(item.constData()), decrypt);
      out.append(std::move(record));
    } else if (item.typeId() == QMetaType::QVariantMap || item.typeId() == QMetaType::QJsonObject) {
      out.append(Record::initWithDataDic(item.toMap()));
    }
  }
  return out;
}

// The same from a parsed reply's "data": each record filled straight from its
// item object, the listed fields decrypted as they are read (see
// ApiReply::decryptJsonValue); items that are not objects are skipped.
template <class Record>
QList<Record> decryptedRecords(const QJsonValue& data, const QStringList& fields,
                               const QString& desKey) {
  QList<Record> out;
  if (!data.isArray()) return out;
  const QJsonArray items = data.toArray();
  out.reserve(items.size());
  const QByteArray keyBytes = desKey.toUtf8();
  const bool decrypting = !desKey.isNull();
  const auto read = [&](const QString& key, const QJsonValue& value) {
    return decrypting && fields.contains(key) ? ApiReply::decryptJsonValue(value, keyBytes)
                                              : value.toVariant();
  };
  for (const QJsonValue& item : items) {
    if (!item.isObject()) continue;
    Record record;
    record.setAttributes(item.toObject(), read);
    out.append(std::move(record));
  }
  return out;
}

// "imgtype" for the main screen's height now.
QString currentImgType();

// The standard handling of a reply judged by `check`, handed over as a
// dictionary or as the parsed object: a transport failure passes on what the
// HTTP layer gave; a failed check gives (reply, msg, NO) (an empty value where
// the block takes a record); otherwise `onSuccess` makes the block's call.
template <class T, class Reply>
void handle(const std::optional<Reply>& json, const QString& msg, bool ok, ReplyCheck check,
            const TypedResultBlock<T>& block,
            const std::function<void(const std::type_identity_t<Reply>& reply)>& onSuccess) {
  if (!ok || !json) return finish(block, failedData<T>(json), msg, false);
  if (!ApiReply::passes(check, *json)) return finish(block, failedData<T>(json), msg, false);
  onSuccess(*json);
}

}  // namespace HomeModelSupport
