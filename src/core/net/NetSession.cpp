#include "core/net/NetSession.h"

QString NetSession::currentSign() {
  return QString();
}
