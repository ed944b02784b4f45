/*
 * Turns the gateway's decoded JSON replies into the plugin's record types. Each field is read by
 * key, and a missing one stays a null string.
 */
#include "payplugin/gateway/DataObject.h"

namespace {
QString text(const QVariantMap& map, const char* key) {
  const QVariant v = map.value(QLatin1String(key));
  // A missing key yields an invalid variant, which counts as null and leaves the field null. A
  // present number becomes its decimal text.
  return v.isNull() ? QString() : v.toString();
}
}  // namespace

namespace DataObject {

CSModelOrderInfo getOrderInfo(const QVariantMap& reply) {
  CSModelOrderInfo info;
  info.tradeNo = text(reply, "tradeNo");
  info.sellerName = text(reply, "sellerRealName");
  info.tradeName = text(reply, "tradeName");
  info.tradeAmount = text(reply, "tradeAmount");
  info.swapAmount = text(reply, "swapAmount");
  info.swapCurrency = text(reply, "swapCurrency");
  info.rate = text(reply, "rate");
  info.outOrderNo = text(reply, "outOrderNo");
  info.tradeStatus = text(reply, "tradeStatus");
  return info;
}

QList<CSModelMyBankCard> getBankCardList(const QVariantMap& reply) {
  // The card is built from the reply's top level, not from a list. Its bank code and limits always
  // stay null.
  CSModelMyBankCard card;
  card.bankAccountNumber = text(reply, "bankAccountNo");
  card.bankName = text(reply, "bankName");
  card.bankType = text(reply, "cardType");
  card.mobile = text(reply, "mobileNo");
  return {card};
}

std::optional<CSModelMyBankCard> getMyBankCard(const QVariantMap& reply) {
  const QVariantList banks = reply.value("banks").toList();
  // The first entry decides alone: if it is not an object, the answer is nothing even when later
  // entries are objects.
  if (banks.isEmpty() || banks.first().typeId() != QMetaType::QVariantMap) return std::nullopt;
  const QVariantMap first = banks.first().toMap();
  // This card gets no account number or mobile; only the bank and its limits are filled.
  CSModelMyBankCard card;
  card.bankName = text(first, "bankName");
  card.bankCode = text(first, "bankCode");
  card.bankType = text(first, "cardType");
  card.singlelimit = text(first, "singleMaxAmount");
  card.dailylimit = text(first, "dailyMaxAmount");
  return card;
}

QList<CSModelSupportBankInfo> getSupportBankList(const QVariantMap& reply) {
  QList<CSModelSupportBankInfo> debit;
  QList<CSModelSupportBankInfo> others;
  for (const QVariant& item : reply.value("banks").toList()) {
    // An entry that is not an object becomes an empty map, giving a bank with all fields null,
    // filed among the non-debit ones.
    const QVariantMap map = item.toMap();
    CSModelSupportBankInfo bank;
    bank.bankName = text(map, "bankName");
    bank.bankCode = text(map, "bankCode");
    bank.cardType = text(map, "cardType");
    bank.singleLimit = text(map, "singleMaxAmount");
    bank.dailyLimit = text(map, "dailyMaxAmount");
    bank.smallIcon = text(map, "smallIcon");
    (bank.cardType == QLatin1String("DEBIT_CARD") ? debit : others) << bank;
  }
  // The split keeps each group in reply order, so [credit A, debit B, debit C] gives B, C, A.
  return debit + others;
}

}  // namespace DataObject
