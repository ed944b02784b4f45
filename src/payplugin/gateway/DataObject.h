#pragma once

#include <QList>
#include <QVariantMap>
#include <optional>

#include "payplugin/gateway/CSModelMyBankCard.h"
#include "payplugin/gateway/CSModelOrderInfo.h"
#include "payplugin/gateway/CSModelSupportBankInfo.h"

// Reads the gateway's replies into records. A missing field stays null.
namespace DataObject {
CSModelOrderInfo getOrderInfo(const QVariantMap& reply);
// Exactly one card, from the reply's top level, even when its fields are missing.
QList<CSModelMyBankCard> getBankCardList(const QVariantMap& reply);
// The first of "banks" when it is an object; nothing otherwise.
std::optional<CSModelMyBankCard> getMyBankCard(const QVariantMap& reply);
// Debit cards first, then the others, each in the reply's order; empty when
// "banks" is missing or empty.
QList<CSModelSupportBankInfo> getSupportBankList(const QVariantMap& reply);
}  // namespace DataObject
