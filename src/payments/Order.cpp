/*
 * Builds the payment app's order string from fixed merchant settings and the server's order reply.
 * The constructors fill the fields, with a null QString meaning unset; description() joins the set
 * ones as key="value" pairs, and isSignable() checks them so no value can break the string apart.
 * fromReply() and oneLine() shape server text on the way in.
 */
#include "payments/Order.h"

#include <QRegularExpression>

#include "core/net/ServerSettings.h"

namespace {

// Absent or null values give a null QString, so the field stays unset and description() omits its
// pair.
QString fromReply(const QVariantMap& data, const char* key) {
  const QVariant value = data.value(QLatin1String(key));
  if (!value.isValid() || value.isNull()) return QString();
  QString text = value.toString();
  // A value that is present reads as set, even when empty.
  if (text.isNull()) text = QLatin1String("");
  return text;
}

void appendPair(QString& out, const QString& key, const QString& value) {
  // Null means unset, so there is no pair and no '&'; an empty value still gives key="".
  if (value.isNull()) return;
  if (!out.isEmpty()) out += QLatin1Char('&');
  out += key + QLatin1String("=\"") + value + QLatin1Char('"');
}

// What could end a value or start another pair: a quote, '&', '=' or a
// control character.
bool holdsUnsafeCharacter(const QString& value) {
  for (const QChar c : value)
    if (c == QLatin1Char('"') || c == QLatin1Char('&') || c == QLatin1Char('=') ||
        c.category() == QChar::Other_Control)
      return true;
  return false;
}

// A server text shown on one line by the payment app: each run of line
// breaks and other control characters becomes one space (a prize's note is
// its note, a line break and the rights sentence).
QString oneLine(const QString& text) {
  if (text.isNull()) return text;
  QString out;
  out.reserve(text.size());
  // inRun records whether the previous character was a control, so "a\r\nb" gives "a b" with one
  // space, not two.
  bool inRun = false;
  for (const QChar c : text) {
    const bool control = c.category() == QChar::Other_Control ||
                         c.category() == QChar::Separator_Line ||
                         c.category() == QChar::Separator_Paragraph;
    if (control && !inRun) out += QLatin1Char(' ');
    if (!control) out += c;
    inRun = control;
  }
  return out;
}

}  // namespace

Order::Order() {
  const ServerSettings& settings = ServerSettings::shared();
  partner = settings.plainValue("alipay", "partner");
  seller = settings.plainValue("alipay", "seller");
  showUrl = settings.plainValue("alipay", "show_url");
  // An absent setting still yields a pair with an empty value rather than dropping the pair.
  if (partner.isNull()) partner = QLatin1String("");
  if (seller.isNull()) seller = QLatin1String("");
  if (showUrl.isNull()) showUrl = QLatin1String("");
  service = QStringLiteral("mobile.securitypay.pay");
  paymentType = QStringLiteral("1");
  inputCharset = QStringLiteral("utf-8");
  itBPay = QStringLiteral("30m");
  notifyURL = QStringLiteral("%1/wlp/alipay/%2").arg(settings.baseURL(), "notifys.do");
}

// Delegates to Order() first so the fixed fields are set before the reply's fields; price and
// payid keep their text as sent, and only subject and body are flattened.
Order::Order(const QVariantMap& dataDic) : Order() {
  orderId = fromReply(dataDic, "orderId");
  subject = oneLine(fromReply(dataDic, "subject"));
  body = oneLine(fromReply(dataDic, "body"));
  price = fromReply(dataDic, "price");
  payid = fromReply(dataDic, "payid");
}

Order::Order(const MoneyOrderItem& order) : Order(order.getDictionaryByAttributes()) {}

QString Order::description() const {
  QString out;
  appendPair(out, QStringLiteral("partner"), partner);
  appendPair(out, QStringLiteral("seller_id"), seller);
  appendPair(out, QStringLiteral("out_trade_no"), orderId);
  appendPair(out, QStringLiteral("subject"), subject);
  appendPair(out, QStringLiteral("body"), body);
  appendPair(out, QStringLiteral("total_fee"), price);
  appendPair(out, QStringLiteral("notify_url"), notifyURL);
  appendPair(out, QStringLiteral("service"), service);
  appendPair(out, QStringLiteral("payment_type"), paymentType);
  appendPair(out, QStringLiteral("_input_charset"), inputCharset);
  appendPair(out, QStringLiteral("it_b_pay"), itBPay);
  appendPair(out, QStringLiteral("show_url"), showUrl);
  appendPair(out, QStringLiteral("sign_date"), rsaDate);
  appendPair(out, QStringLiteral("app_id"), appID);
  for (const auto& [key, value] : extraParams)
    appendPair(out, key, value);
  return out;
}

bool Order::isSignable(QString* reason) const {
  // The patterns are compiled once, on the first call. For example, "12.50" passes the amount
  // check and "12.505" or "1e3" fail it, while "0.00" matches but fails the above-zero test.
  static const QRegularExpression orderNumber(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
  static const QRegularExpression amount(QStringLiteral("^\\d{1,9}(\\.\\d{1,2})?$"));
  static const QRegularExpression payId(QStringLiteral("^[A-Za-z0-9_-]{0,64}$"));
  auto refuse = [reason](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  if (!orderNumber.match(orderId).hasMatch()) return refuse(QStringLiteral("out_trade_no"));
  if (!amount.match(price).hasMatch() || price.toDouble() <= 0)
    return refuse(QStringLiteral("total_fee"));
  // An unset payid is allowed; an empty one also passes, since the pattern allows zero characters.
  if (!payid.isNull() && !payId.match(payid).hasMatch()) return refuse(QStringLiteral("payid"));
  // Every other text field, including server text such as subject and body, is checked for
  // characters that could close a quote or start a new pair; orderId, price and payid are already
  // held to their patterns.
  const QString fields[] = {partner, seller,    service, paymentType, inputCharset, itBPay,
                            showUrl, notifyURL, subject, body,        rsaDate,      appID};
  for (const QString& value : fields)
    if (holdsUnsafeCharacter(value)) return refuse(QStringLiteral("a value"));
  for (const auto& [key, value] : extraParams)
    if (holdsUnsafeCharacter(key) || key.contains('=') || key.contains('&') ||
        holdsUnsafeCharacter(value))
      return refuse(QStringLiteral("an extra pair"));
  return true;
}
