#include "core/net/NetSession.h"

#include "core/model/UserInfoItem.h"

QString NetSession::currentSign() {
  return UserInfoItem::sharedUser().sign();
}
