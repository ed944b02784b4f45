/*
 * Keeps the app key in a function-local static; appKey() returns the last key set, and an empty
 * string until one is set.
 */
#include "platform/FeedbackKit.h"

namespace {
QString& storedKey() {
  static QString key;
  return key;
}
}  // namespace

namespace FeedbackKit {

void setAppKey(const QString& key) {
  storedKey() = key;
}

QString appKey() {
  return storedKey();
}

}  // namespace FeedbackKit
