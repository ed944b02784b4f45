/*
 * Reads the signed-in user's sign and account id from the shared UserInfoItem.
 */
#include "core/net/NetSession.h"

#include "core/model/UserInfoItem.h"

QString NetSession::currentSign() {
  return UserInfoItem::sharedUser().sign();
}

QString NetSession::currentAccountId() {
  return UserInfoItem::sharedUser().accountId();
}
