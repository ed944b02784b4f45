#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// What the app takes of a push message. The sender is outside the app, so a
// message is bounded before it is stored, announced or shown: one whose fields
// take more than kMaxMessageBytes (as compact JSON) is dropped with a log
// line, and a longer "title" or "content" is cut to its length, whether it
// holds text or an object.
namespace PushMessageLimits {

constexpr qsizetype kMaxMessageBytes = 64 * 1024;
constexpr qsizetype kMaxTitleLength = 100;
constexpr qsizetype kMaxContentLength = 2000;

// The message with its texts cut to length; nothing when it is too large.
std::optional<QVariantMap> bounded(const QVariantMap& userInfo);

// `text` cut to at most `length` UTF-16 units, never inside a surrogate pair.
QString clipped(const QString& text, qsizetype length);

// A field cut to `length`: a text as clipped() cuts it; any other value (an
// object, a list) whose compact JSON text is longer becomes that text cut to
// `length`; a shorter one stays as it is.
QVariant clippedValue(const QVariant& value, qsizetype length);

}  // namespace PushMessageLimits
