/*
 * Fills a paged list from one reply: initWithDic empties it when reset is set, records the page
 * counters and hands "data" to appendArray, which builds one record per item.
 */
#include "api/UserPrizeItemModelBase.h"

#include "core/net/CommonAPI.h"

const QStringList UserPrizeItemModelBase::kDecryptedFields{
    QStringLiteral("imgpath"), QStringLiteral("exchangeid"), QStringLiteral("payid"),
    QStringLiteral("exchangecode")};

void UserPrizeItemModelBase::initWithDic(const QVariantMap& reply, const ItemClass& itemClass) {
  if (m_reset) {
    m_datasList.clear();
    m_reset = false;
  }
  m_currentPage = reply.value(QStringLiteral("currpage")).toLongLong();
  m_totalPage = reply.value(QStringLiteral("totalpages")).toLongLong();
  appendArray(reply.value(QStringLiteral("data")).toList(), itemClass);
}

void UserPrizeItemModelBase::appendArray(const QVariantList& array, const ItemClass& itemClass) {
  if (!itemClass) return;
  for (const QVariant& element : array) {
    QVariantMap item = element.toMap();
    // A null key skips decryption; when the decrypt call gives back no value, the item is appended
    // as received.
    if (!m_desKey.isNull()) {
      if (const auto decrypted = CommonAPI::desDecryptDataSource(item, kDecryptedFields, m_desKey))
        item = *decrypted;
    }
    m_datasList.append(itemClass(item));
  }
}
