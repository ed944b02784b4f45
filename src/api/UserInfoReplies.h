#pragma once

#include <QString>

#include "core/net/ApiEndpoint.h"

// The reply handling both halves of UserInfoModel share.
namespace UserInfoReplies {

// Calls the block when there is one.
inline void finish(const MsgResultBlock& block, const QString& msg, ResultStatus status) {
  if (block) block(msg, status);
}

// A reply that passes `check` gives (msg, Ok); a refusal or a transport
// failure (msg, Failed).
APIResultBlock statusReply(MsgResultBlock block, ReplyCheck check = ReplyCheck::StatusZero);

// Runs `onSuccess` with the reply when the transport succeeded and the reply
// passes `check`; otherwise the block gets (msg, Failed).
void handle(const std::optional<QVariantMap>& json, const QString& msg, bool ok, ReplyCheck check,
            const MsgResultBlock& block,
            const std::function<void(const QVariantMap& reply)>& onSuccess);

}  // namespace UserInfoReplies
