/*
 * Keeps the one installed service in a function-local static and parses a return URL's query into
 * the result map.
 */
#include "platform/AlipayService.h"

#include <QUrlQuery>

namespace {
std::unique_ptr<AlipayService>& slot() {
  static std::unique_ptr<AlipayService> service;
  return service;
}
}  // namespace

AlipayService* AlipayService::shared() {
  return slot().get();
}

void AlipayService::setShared(std::unique_ptr<AlipayService> service) {
  slot() = std::move(service);
}

bool AlipayService::processOrderWithPaymentResult(const QUrl& url, const ResultBlock& completion) {
  // The return URL carries the result as query pairs:
  // SCHEME://pay?resultStatus=9000&memo=...&result=...
  const QUrlQuery query(url);
  // A URL without query pairs returns false and never calls the completion.
  if (query.isEmpty()) return false;
  QVariantMap result;
  // Values are fully decoded, and a key given twice keeps its last value.
  for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
    result.insert(key, value);
  if (completion) completion(result);
  return true;
}
