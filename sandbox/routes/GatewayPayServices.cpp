#include "routes/GatewayPayServices.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include "server/SandboxLedger.h"
#include "server/SandboxServer.h"
#include "server/SandboxTrades.h"

namespace {

const QString kSamples = QStringLiteral("gateway/samplecards.json");
const QString kBoundCards = QStringLiteral("gateway/cards.json");
// The status query that reports a finished payment.
constexpr int kFinishedOnQuery = 2;
// A finished payment nobody asks after settles by itself this long after it
// was taken (on the server's clock): the bank has the money, the trade its
// purchase.
constexpr qint64 kFinishesAfterMs = 30000;
// A pending payment waits this long for the bank's deduction (on the server's
// clock), which then fails: the trade ends and takes nothing.
constexpr qint64 kPendingFailsAfterMs = 2 * 60 * 1000;

HttpResponse reply(const QString& code, const QString& message, QVariantMap fields = {}) {
  fields.insert("resultCode", code);
  fields.insert("resultMessage", message);
  return SandboxServer::json(fields, 200, "application/json;charset=UTF-8");
}

QString text(const QVariantMap& form, const char* key) {
  return form.value(QLatin1String(key)).toString();
}

QVariantMap sampleCard(SandboxServer& server, const QString& cardNo) {
  for (const QVariant& v : server.sampleData(kSamples).toMap().value("cards").toList())
    if (v.toMap().value("cardNo").toString() == cardNo) return v.toMap();
  return {};
}

QString samplesValue(SandboxServer& server, const char* key) {
  return server.sampleData(kSamples).toMap().value(QLatin1String(key)).toString();
}

// Pay passwords are kept as salted hashes, never as typed.
QString passwordHash(const QString& password) {
  return QString::fromLatin1(QCryptographicHash::hash(("fernlight-sandbox:" + password).toUtf8(),
                                                      QCryptographicHash::Sha256)
                                 .toHex());
}

QString stateKey(const char* area, const QString& id) {
  return QStringLiteral("gateway/%1/%2").arg(QLatin1String(area), id);
}

// The card bound to the account: the latest binding of a payment, else the
// sample binding of data/gateway/cards.json.
QVariantMap boundCard(SandboxServer& server, const QString& accountId) {
  const QVariantMap bound = server.state().value(stateKey("bound", accountId)).toMap();
  if (!bound.isEmpty()) return bound;
  return server.sampleData(kBoundCards).toMap().value(accountId).toMap();
}

QVariantMap tradeFields(const QVariantMap& trade, const QString& status) {
  return {{"tradeNo", trade.value("tradeNo")},
          {"sellerRealName", "蕨光灯"},
          {"tradeName", trade.value("tradeName")},
          {"tradeAmount", trade.value("tradeAmount")},
          {"swapAmount", trade.value("tradeAmount")},
          {"swapCurrency", "CNY"},
          {"rate", "1"},
          {"outOrderNo", trade.value("tradeNo")},
          {"tradeStatus", status}};
}

// The code sent for the trade to `mobile`, taken once.
bool takeVerifyCode(SandboxServer& server, const QString& tradeNo, const QString& mobile,
                    const QString& code) {
  const QString key = stateKey("sms", tradeNo);
  if (server.state().value(key).toString() != mobile || mobile.isEmpty()) return false;
  if (code != samplesValue(server, "smsCode")) return false;
  server.state().remove(key);
  return true;
}

// A credit card's validity (sent as YYMM) and CVN2 must be the card's.
bool creditDetailsMatch(const QVariantMap& sample, const QVariantMap& form) {
  if (sample.value("cardType").toString() == QLatin1String("DEBIT_CARD")) return true;
  const QString typed = sample.value("validityDate").toString();
  const QString sent = typed.size() == 4 ? typed.right(2) + typed.left(2) : typed;
  return text(form, "validDate") == sent && text(form, "cvv2") == sample.value("cvv").toString();
}

// The trade's payment went through: it settles (once) and finishes, or, when
// what it bought is gone by now, the money goes back to the card.
void finish(SandboxServer& server, const QString& tradeNo) {
  SandboxLedger& ledger = SandboxLedger::of(server);
  const SandboxLedger::Entry* entry = ledger.find(tradeNo);
  if (entry && entry->status == SandboxLedger::Status::Processing)
    ledger.settle(tradeNo, "gateway");
  entry = ledger.find(tradeNo);
  // Finished only when the ledger credited it; money taken for what is gone
  // went back.
  const char* status = "TRADE_CLOSED";
  if (!entry || entry->status == SandboxLedger::Status::Settled)
    status = "TRADE_FINISHED";
  else if (entry->status == SandboxLedger::Status::Refunded)
    status = "DEPOSIT_BACK_SUCCESS";
  SandboxTrades::setStatus(server, tradeNo, status);
}

// The bank never deducted the pending payment: the trade fails, and its entry
// ends without money, giving back what it held (the order, the bonus, the
// stock) once. Nothing happens when the entry has ended meanwhile.
void failPending(SandboxServer& server, const QString& tradeNo) {
  if (SandboxLedger::of(server).close(tradeNo, SandboxLedger::Status::Failed))
    SandboxTrades::setStatus(server, tradeNo, "DEDUCT_FAIL");
}

// The payment is taken (or refused) by the sample card's outcome. A taken
// payment is under way: nothing else pays its trade's order meanwhile. A
// trade whose goods are gone closes and takes nothing.
HttpResponse takePayment(SandboxServer& server, const QString& tradeNo, const QVariantMap& sample) {
  SandboxLedger& ledger = SandboxLedger::of(server);
  if (const auto gone = ledger.undeliverable(tradeNo)) {
    ledger.close(tradeNo, SandboxLedger::Status::Failed);
    return reply("TRADE_CLOSED", *gone);
  }
  const QString outcome = sample.value("outcome").toString();
  if (outcome == QLatin1String("NO_MONEY")) return reply("NO_MONEY", "银行卡余额不足");
  if (outcome != QLatin1String("FINISHED") && outcome != QLatin1String("PENDING"))
    return reply("PAY_FAIL", "银行卡扣款失败");
  SandboxTrades::setStatus(server, tradeNo, "DEDUCT_APPLY");
  SandboxLedger::of(server).markProcessing(tradeNo);
  if (outcome == QLatin1String("FINISHED"))
    server.after(kFinishesAfterMs, [&server, tradeNo] { finish(server, tradeNo); });
  else if (outcome == QLatin1String("PENDING"))
    server.after(kPendingFailsAfterMs, [&server, tradeNo] { failPending(server, tradeNo); });
  server.state().insert(stateKey("payment", tradeNo),
                        QVariantMap{{"outcome", outcome}, {"queries", 0}});
  return reply("EXECUTE_SUCCESS", "支付请求已受理");
}

// The trade for a payment: it must exist and wait for the buyer. One the
// server closed (another payment of its order replaced it) says so.
std::optional<HttpResponse> refuseTrade(const QVariantMap& trade) {
  if (trade.isEmpty()) return reply("TRADE_NOT_EXIST", "交易不存在");
  if (trade.value("tradeStatus") == QLatin1String("TRADE_CLOSED"))
    return reply("TRADE_CLOSED", "交易已关闭，请返回重新下单");
  if (trade.value("tradeStatus") != QLatin1String("WAIT_BUYER_PAY"))
    return reply("TRADE_STATUS_NOT_MATCH", "交易状态不符");
  return std::nullopt;
}

HttpResponse getVerifyCode(SandboxServer& server, const QVariantMap& form) {
  const QString tradeNo = text(form, "tradeNo");
  if (auto refused = refuseTrade(SandboxTrades::find(server, tradeNo))) return *refused;
  const QString mobile = text(form, "mobileNo");
  static const QRegularExpression elevenDigits(QStringLiteral("^1\\d{10}$"));
  if (!elevenDigits.match(mobile).hasMatch()) return reply("MOBILE_ERROR", "手机号格式有误");
  // No SMS goes out: the sample code is always the same.
  server.state().insert(stateKey("sms", tradeNo), mobile);
  return reply("EXECUTE_SUCCESS", "验证码已发送");
}

HttpResponse mobileBindPay(SandboxServer& server, const QVariantMap& form) {
  const QString tradeNo = text(form, "tradeNo");
  const QVariantMap trade = SandboxTrades::find(server, tradeNo);
  if (auto refused = refuseTrade(trade)) return *refused;
  const QVariantMap card = boundCard(server, trade.value("accountId").toString());
  const QString cardNo = text(form, "bankAccountNo");
  if (card.isEmpty() || card.value("bankAccountNo").toString() != cardNo)
    return reply("NO_MATCH_BIND_CARD_INFO", "未找到绑定的银行卡");
  const QVariantMap sample = sampleCard(server, cardNo);
  if (sample.isEmpty()) return reply("CARD_NOT_SUPPORT", "不支持该银行卡");
  const QString hash = card.value("payPasswordHash").toString();
  const QString expected =
      hash.isEmpty() ? passwordHash(samplesValue(server, "payPassword")) : hash;
  if (passwordHash(text(form, "payPassword")) != expected)
    return reply("PAY_PASSWORD_ERROR", "支付密码错误");
  if (!creditDetailsMatch(sample, form)) return reply("CARD_INFO_ERROR", "信用卡有效期或CVN2有误");
  if (!takeVerifyCode(server, tradeNo, card.value("mobileNo").toString(), text(form, "verifyCode")))
    return reply("VERIFY_CODE_ERROR", "验证码错误或已失效");
  return takePayment(server, tradeNo, sample);
}

HttpResponse mobilePay(SandboxServer& server, const QVariantMap& form) {
  const QString tradeNo = text(form, "tradeNo");
  const QVariantMap trade = SandboxTrades::find(server, tradeNo);
  if (auto refused = refuseTrade(trade)) return *refused;
  const QVariantMap sample = sampleCard(server, text(form, "bankAccountNo"));
  if (sample.isEmpty()) return reply("CARD_NOT_SUPPORT", "不支持该银行卡");
  const bool matches =
      text(form, "realName") == sample.value("holder").toString() &&
      text(form, "certNo").compare(sample.value("certNo").toString(), Qt::CaseInsensitive) == 0 &&
      text(form, "mobileNo") == sample.value("mobile").toString() &&
      text(form, "cardType") == sample.value("cardType").toString() &&
      text(form, "bankCode") == sample.value("bankCode").toString() &&
      creditDetailsMatch(sample, form);
  if (!matches) return reply("CARD_INFO_ERROR", "银行卡信息有误");
  const bool bind = text(form, "isBind") == QLatin1String("1");
  const QString password = text(form, "payPassword");
  if (bind && password.size() < 6) return reply("PAY_PASSWORD_ERROR", "支付密码格式有误");
  if (!takeVerifyCode(server, tradeNo, text(form, "mobileNo"), text(form, "verifyCode")))
    return reply("VERIFY_CODE_ERROR", "验证码错误或已失效");
  if (bind) {
    // The card is the account's bound card from now on, with the new password.
    server.state().insert(stateKey("bound", trade.value("accountId").toString()),
                          QVariantMap{{"bankAccountNo", sample.value("cardNo")},
                                      {"bankName", sample.value("bankName")},
                                      {"cardType", sample.value("cardType")},
                                      {"mobileNo", sample.value("mobile")},
                                      {"payPasswordHash", passwordHash(password)}});
  }
  return takePayment(server, tradeNo, sample);
}

// A status query of a trade whose payment was taken: its status, whenever it
// is asked. A query only reads, so one whose answer was lost on its way can be
// asked again and hears the same. A FINISHED card's trade settles (once) at
// its kFinishedOnQuery-th query.
std::optional<HttpResponse> queryTradeInfo(SandboxServer& server, const QVariantMap& form) {
  const QString tradeNo = text(form, "tradeNo");
  const QString key = stateKey("payment", tradeNo);
  QVariantMap payment = server.state().value(key).toMap();
  if (payment.isEmpty()) return std::nullopt;
  const int queries = payment.value("queries").toInt() + 1;
  payment.insert("queries", queries);
  server.state().insert(key, payment);
  const bool underWay =
      SandboxTrades::find(server, tradeNo).value("tradeStatus") == QLatin1String("DEDUCT_APPLY");
  if (underWay && payment.value("outcome") == QLatin1String("FINISHED") &&
      queries >= kFinishedOnQuery)
    finish(server, tradeNo);
  const QVariantMap trade = SandboxTrades::find(server, tradeNo);
  return reply("EXECUTE_SUCCESS", "查询成功",
               tradeFields(trade, trade.value("tradeStatus").toString()));
}

std::optional<HttpResponse> queryBindCard(SandboxServer& server, const QVariantMap& form) {
  const QVariantMap bound =
      server.state().value(stateKey("bound", text(form, "partnerUserId"))).toMap();
  if (bound.isEmpty()) return std::nullopt;
  QVariantMap card = bound;
  card.remove("payPasswordHash");
  return reply("EXECUTE_SUCCESS", "查询成功", card);
}

}  // namespace

std::optional<HttpResponse> gatewayPayService(SandboxServer& server, const QString& service,
                                              const QVariantMap& form) {
  if (service == QLatin1String("getVerifyCode")) return getVerifyCode(server, form);
  if (service == QLatin1String("mobileBindPay")) return mobileBindPay(server, form);
  if (service == QLatin1String("mobilePay")) return mobilePay(server, form);
  if (service == QLatin1String("queryTradeInfo")) return queryTradeInfo(server, form);
  if (service == QLatin1String("queryBindCard")) return queryBindCard(server, form);
  return std::nullopt;
}
