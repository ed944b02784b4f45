/*
 * Keeps a process-wide table from animation type to maker; registering a type again replaces its
 * maker, and make returns null for unknown types.
 */
#include "home/ShakeEffect.h"

#include <QHash>

namespace {
QHash<int, ShakeEffect::Maker>& makers() {
  static QHash<int, ShakeEffect::Maker> table;
  return table;
}
}  // namespace

void ShakeEffect::registerEffect(int animeType, Maker maker) {
  makers().insert(animeType, std::move(maker));
}

ShakeEffect* ShakeEffect::make(int animeType) {
  const Maker maker = makers().value(animeType);
  return maker ? maker() : nullptr;
}
