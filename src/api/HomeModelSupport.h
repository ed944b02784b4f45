#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/net/ApiEndpoint.h"

// Small pieces the home, deal and account models share.
namespace HomeModelSupport {

// The reply as the data of a model block: the dictionary, or nothing.
inline QVariant replyData(const std::optional<QVariantMap>& json) {
  return json ? QVariant(*json) : QVariant();
}

// Calls the block when there is one (an empty block is never called).
inline void finish(const ModelResultBlock& block, const QVariant& data, const QString& msg,
                   bool ok) {
  if (block) block(data, msg, ok);
}

// The items of "data" with the listed fields decrypted, in order; an absent
// or non-list "data" gives an empty list.
QVariantList decryptedList(const QVariant& data, const QStringList& fields, const QString& desKey);

// "imgtype" for the main screen's height now.
QString currentImgType();

// The standard handling of a reply judged by `check`: a transport failure
// passes on what the HTTP layer gave; a failed check gives (reply, msg, NO);
// otherwise `onSuccess` makes the block's call.
void handle(const std::optional<QVariantMap>& json, const QString& msg, bool ok, ReplyCheck check,
            const ModelResultBlock& block,
            const std::function<void(const QVariantMap& reply)>& onSuccess);

}  // namespace HomeModelSupport
