#pragma once

#include <QString>

// The app's own names of share targets, handed between the share picker, the
// screens and AboutShare. They compare by exact, case-sensitive text.
using SharePlatformKey = QString;

namespace SharePlatformKeys {
inline constexpr char kWeiChatFriend[] = "weiChatFriend";
inline constexpr char kWeiChatTimeLine[] = "weiChatTimeLine";
inline constexpr char kYixin[] = "yixin";
inline constexpr char kSinaWeibo[] = "sinaWeibo";
inline constexpr char kQzone[] = "Qzone";
inline constexpr char kQweibo[] = "Qweibo";
inline constexpr char kMessage[] = "Message";
}  // namespace SharePlatformKeys
