#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// What the app takes of a push message. The sender is outside the app, so a
// message is bounded before it is stored, announced or shown: one whose fields
// take more than kMaxMessageBytes (as compact JSON) is dropped with a log
// line, and a longer "title" or "content" text is cut to its length.
namespace PushMessageLimits {

constexpr qsizetype kMaxMessageBytes = 64 * 1024;
constexpr qsizetype kMaxTitleLength = 100;
constexpr qsizetype kMaxContentLength = 2000;

// The message with its texts cut to length; nothing when it is too large.
std::optional<QVariantMap> bounded(const QVariantMap& userInfo);

// `text` cut to at most `length` UTF-16 units, never inside a surrogate pair.
QString clipped(const QString& text, qsizetype length);

// A text field cut to `length` when it holds text; other values as they are.
QVariant clippedValue(const QVariant& value, qsizetype length);

}  // namespace PushMessageLimits
