/*
 * Bounds an incoming push payload before it is used. bounded() first measures the whole map as
 * compact JSON and drops the map if it is over the byte limit. Otherwise it copies the map and
 * passes "title" and "content" through clippedValue. clippedValue cuts text with clipped(); any
 * other value whose JSON text is too long is turned into that text and cut.
 */
#include "community/PushMessageLimits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "community/CommunityLog.h"

namespace PushMessageLimits {

QString clipped(const QString& text, qsizetype length) {
  if (text.size() <= length) return text;
  qsizetype cut = length;
  // The cut steps back one unit rather than leave a lone high surrogate. Example: cutting "a"
  // followed by an emoji (3 units) to length 2 gives just "a".
  if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
  return text.left(cut);
}

QVariant clippedValue(const QVariant& value, qsizetype length) {
  if (value.typeId() == QMetaType::QString) {
    const QString text = value.toString();
    // A text that is short enough comes back as the original QVariant.
    return text.size() <= length ? value : QVariant(clipped(text, length));
  }
  // Invalid and null values pass through untouched.
  if (!value.isValid() || value.isNull()) return value;
  // Anything else (an object, a list) counts as the JSON text it came as;
  // one longer than the length is kept as that text, cut like any other.
  const QByteArray json =
      QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
  const QString text = QString::fromUtf8(json.mid(1, json.size() - 2));
  // Only a value whose text exceeds the length changes type, becoming a string.
  return text.size() <= length ? value : QVariant(clipped(text, length));
}

std::optional<QVariantMap> bounded(const QVariantMap& userInfo) {
  const qsizetype size =
      QJsonDocument(QJsonObject::fromVariantMap(userInfo)).toJson(QJsonDocument::Compact).size();
  // The size counts UTF-8 bytes of the compact JSON, so 65536 bytes pass and 65537 are dropped.
  if (size > kMaxMessageBytes) {
    qCWarning(lcCommunity) << "push message of" << size << "bytes dropped: more than"
                           << kMaxMessageBytes;
    return std::nullopt;
  }
  QVariantMap out = userInfo;
  for (const auto& [key, length] : {std::pair{QStringLiteral("title"), kMaxTitleLength},
                                    std::pair{QStringLiteral("content"), kMaxContentLength}}) {
    auto it = out.find(key);
    // A missing key stays missing; only fields that are present get cut.
    if (it != out.end()) *it = clippedValue(*it, length);
  }
  return out;
}

}  // namespace PushMessageLimits
