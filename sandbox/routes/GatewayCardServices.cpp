/*
 * Answers two gateway card services from sample data: listing the supported banks or finding a
 * card number's bank by prefix, and checking a card's details against a sample card for an
 * existing trade. Both read their JSON through the server's sample data on each call and answer
 * through reply, which always sends HTTP 200 and puts the outcome in resultCode.
 * gatewayCardService picks the handler by service name and returns nothing for any other name, so
 * the caller can try its own services.
 */
#include "routes/GatewayCardServices.h"

#include <QRegularExpression>

#include "server/SandboxServer.h"
#include "server/SandboxTrades.h"

namespace {

// The code and message overwrite any fields of the same name, and failures travel in resultCode,
// not in the HTTP status.
HttpResponse reply(const QString& code, const QString& message, QVariantMap fields = {}) {
  fields.insert("resultCode", code);
  fields.insert("resultMessage", message);
  return SandboxServer::json(fields, 200, "application/json;charset=UTF-8");
}

// A bank as the gateway lists it (without the sandbox's number prefixes).
QVariantMap listed(QVariantMap bank) {
  bank.remove("prefixes");
  return bank;
}

HttpResponse supportBanks(SandboxServer& server, const QVariantMap& form) {
  const QVariantList banks =
      server.sampleData("gateway/banks.json").toMap().value("banks").toList();
  // Without a card number every bank is listed: those of cardType DEBIT_CARD first, then all
  // others, each group in file order.
  if (!form.contains("bankAccountNo")) {
    QVariantList debit;
    QVariantList credit;
    for (const QVariant& b : banks) {
      const QVariantMap bank = b.toMap();
      (bank.value("cardType") == QLatin1String("DEBIT_CARD") ? debit : credit) << listed(bank);
    }
    return reply("EXECUTE_SUCCESS", "查询成功", {{"banks", debit + credit}});
  }
  static const QRegularExpression number(QStringLiteral("^[0-9]{12,20}$"));
  const QString cardNo = form.value("bankAccountNo").toString();
  if (!number.match(cardNo).hasMatch()) return reply("ILLEGAL_ARGUMENT", "银行卡号格式有误");
  // The first bank in file order with a prefix that starts the number wins, so a match returns a
  // one-bank list.
  for (const QVariant& b : banks) {
    const QVariantMap bank = b.toMap();
    for (const QVariant& prefix : bank.value("prefixes").toList())
      if (cardNo.startsWith(prefix.toString()))
        return reply("EXECUTE_SUCCESS", "查询成功", {{"banks", QVariantList{listed(bank)}}});
  }
  return reply("CARD_BIN_NOT_SUPPORT", "暂不支持该银行卡");
}

QVariantMap sampleCard(SandboxServer& server, const QString& cardNo) {
  const QVariantList cards =
      server.sampleData("gateway/samplecards.json").toMap().value("cards").toList();
  for (const QVariant& c : cards)
    if (c.toMap().value("cardNo").toString() == cardNo) return c.toMap();
  return {};
}

// Checks run in a fixed order and the first mismatch decides the code: trade, sample card, bank
// code and type, name, ID number (compared upper-cased), mobile, then the credit details.
HttpResponse validateCard(SandboxServer& server, const QVariantMap& form) {
  auto field = [&form](const char* key) { return form.value(QLatin1String(key)).toString(); };
  if (SandboxTrades::find(server, field("tradeNo")).isEmpty())
    return reply("TRADE_NOT_EXIST", "交易不存在");
  const QVariantMap card = sampleCard(server, field("bankAccountNo"));
  if (card.isEmpty()) return reply("CARD_NOT_EXIST", "银行卡信息不存在");
  if (field("bankCode") != card.value("bankCode").toString() ||
      field("cardType") != card.value("cardType").toString())
    return reply("CARD_INFO_NOT_MATCH", "银行卡信息不符");
  if (field("realName") != card.value("holder").toString())
    return reply("NAME_NOT_MATCH", "持卡人姓名与银行预留信息不符");
  if (field("certNo").toUpper() != card.value("certNo").toString().toUpper())
    return reply("CERT_NOT_MATCH", "证件号码与银行预留信息不符");
  if (field("mobileNo") != card.value("mobile").toString())
    return reply("MOBILE_NOT_MATCH", "手机号与银行预留手机号不符");
  if (card.value("cardType") != QLatin1String("DEBIT_CARD")) {
    // The sample holds the validity as typed (MMYY); the gateway takes YYMM.
    const QString typed = card.value("validityDate").toString();
    // A typed "0927" (MMYY) gives "27" + "09" = "2709"; debit cards skip this whole check.
    const QString expected = typed.mid(2) + typed.left(2);
    if (field("validDate") != expected || field("cvv2") != card.value("cvv").toString())
      return reply("CREDIT_INFO_NOT_MATCH", "信用卡有效期或CVN2有误");
  }
  return reply("EXECUTE_SUCCESS", "验证通过");
}

}  // namespace

std::optional<HttpResponse> gatewayCardService(SandboxServer& server, const QString& service,
                                               const QVariantMap& form) {
  if (service == QLatin1String("querySupportBank")) return supportBanks(server, form);
  if (service == QLatin1String("validateBankCard")) return validateCard(server, form);
  return std::nullopt;
}
