/*
 * Recognises the two server messages that end the session and signs the user out when the reply
 * belongs to the session still current. The notice set at start is stored in a shared slot and run
 * once, later, on the main queue.
 */
#include "core/net/SessionEndingReplies.h"

#include "core/model/UserInfoItem.h"
#include "core/net/NetLog.h"
#include "core/net/NetSession.h"
#include "platform/MainQueue.h"

namespace SessionEndingReplies {

namespace {
Notice& notice() {
  static Notice n;
  return n;
}
}  // namespace

void setSignedOutNotice(Notice n) {
  notice() = std::move(n);
}

// Only exact matches count; any other text leaves the session alone.
bool endsSession(const QString& msg) {
  return msg == QString::fromUtf8("你的帐号在另一个地方登录,请重新登录!") ||
         msg == QString::fromUtf8("该用户不存在!");
}

bool signOutIfEnded(const QString& msg, const QString& sentSign) {
  if (!endsSession(msg)) return false;
  // The reply speaks for the sign sent with its request; an empty sign or one that no longer
  // matches means the user has signed out or signed in again since.
  if (sentSign.isEmpty() || NetSession::currentSign() != sentSign) {
    qCInfo(lcNet) << "a session-ending reply for an earlier session: the current one stays";
    return false;
  }
  qCInfo(lcNet) << "the server ended the session: signing out";
  // Signed out before the notice is posted, so a later reply of the same session finds no matching
  // sign and posts no second notice.
  UserInfoItem::sharedUser().logout();
  // Later replies of the same session find it gone: this is the only notice.
  MainQueue::main().post([msg] {
    // Without a notice set, the sign-out still happens but nothing is shown.
    if (notice()) notice()(msg);
  });
  return true;
}

}  // namespace SessionEndingReplies
