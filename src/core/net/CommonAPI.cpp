#include "core/net/CommonAPI.h"

#include "core/net/ApiEndpoint.h"

#include <QUrl>
#include <QVarLengthArray>
#include <algorithm>
#include <map>
#include <numeric>

#include "core/net/BaseAPI.h"
#include "core/net/FLEncrypt.h"
#include "core/net/NetLog.h"
#include "core/net/ServerSettings.h"
#include "platform/MainQueue.h"

const QString CommonAPI::kEncryptFailureText = QStringLiteral("请求参数过长,无法加密发送");

namespace {

// The order of the keys: case-insensitive, then case-sensitive. ASCII keys
// (all the app sends) are compared here; others by Qt's case folding.
bool keyLess(const QString& a, const QString& b) {
  const qsizetype common = std::min(a.size(), b.size());
  const QChar* x = a.constData();
  const QChar* y = b.constData();
  for (qsizetype i = 0; i < common; ++i) {
    char16_t c = x[i].unicode();
    char16_t d = y[i].unicode();
    if (c >= 0x80 || d >= 0x80) {
      const int folded = QString::compare(a, b, Qt::CaseInsensitive);
      return folded != 0 ? folded < 0 : a < b;
    }
    if (c >= u'A' && c <= u'Z') c += u'a' - u'A';
    if (d >= u'A' && d <= u'Z') d += u'a' - u'A';
    if (c != d) return c < d;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// The UTF-8 of sign + token key ("(null)" for an absent sign), kept while
// they stay the same: every request of a session uses the same pair.
QByteArrayView signAndKeyBytes(const std::optional<QString>& sign, const QString& tokenKey) {
  struct Cached {
    bool valid = false;
    std::optional<QString> sign;
    QString tokenKey;
    QByteArray bytes;
  };
  thread_local Cached cached;
  if (!cached.valid || cached.sign != sign || cached.tokenKey != tokenKey) {
    cached.sign = sign;
    cached.tokenKey = tokenKey;
    cached.bytes = ((sign ? *sign : QStringLiteral("(null)")) + tokenKey).toUtf8();
    cached.valid = true;
  }
  return cached.bytes;
}

// The value's UTF-8 in `buffer` when it is ASCII (the bytes are its
// characters), else in `spill`.
QByteArrayView utf8Of(const QString& text, char* buffer, qsizetype capacity, QByteArray& spill) {
  if (text.size() <= capacity) {
    const QChar* chars = text.constData();
    qsizetype i = 0;
    for (; i < text.size() && chars[i].unicode() < 0x80; ++i)
      buffer[i] = char(chars[i].unicode());
    if (i == text.size()) return QByteArrayView(buffer, i);
  }
  spill = text.toUtf8();
  return spill;
}

// The form under construction: a std::map, which a QVariantMap takes over
// whole, so that entries go in with a position hint and without the checks
// QMap makes on every insert.
using Form = std::map<QString, QVariant>;

// Adds the encrypted values and "token" to `form` (empty); false when a value
// cannot be encrypted.
bool encryptInto(Form& form, const QVariantMap& params, const std::optional<QString>& sign,
                 const QString& desKey, const QString& tokenKey) {
  // The values in the map's own order, and the order their ciphertexts
  // enter the token.
  QVarLengthArray<QVariantMap::const_iterator, 16> entries;
  for (auto it = params.constBegin(); it != params.constEnd(); ++it)
    entries.append(it);
  QVarLengthArray<qsizetype, 16> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](qsizetype a, qsizetype b) { return keyLess(entries[a].key(), entries[b].key()); });

  char keyBuffer[64];
  QByteArray keySpill;
  const QByteArrayView keyBytes = utf8Of(desKey, keyBuffer, sizeof keyBuffer, keySpill);
  // A value that encrypts is shorter than kMaxCipherBytes; one that is longer
  // is read (and refused) as it is.
  char plainBuffer[FLEncrypt::kMaxCipherBytes];
  char text[FLEncrypt::kMaxCipherTextChars];
  QVarLengthArray<char, 512> joined;  // the Base64 ciphertexts, in key order
  QVarLengthArray<QString, 16> ciphertexts(entries.size());
  for (qsizetype index : order) {
    const QVariant& value = entries[index].value();
    const bool isText = value.typeId() == QMetaType::QString;
    const QString converted = isText ? QString() : value.toString();
    const QString& plain = isText ? *static_cast<const QString*>(value.constData()) : converted;
    QByteArray spill;
    const auto length = FLEncrypt::desEncryptBase64Into(
        utf8Of(plain, plainBuffer, sizeof plainBuffer, spill), keyBytes, text);
    if (!length) {
      qCWarning(lcNet) << "DES加密失败";
      qCWarning(lcNet).noquote() << "parameter" << entries[index].key()
                                 << "cannot be encrypted; request not sent";
      return false;
    }
    ciphertexts[index] = QString::fromLatin1(text, *length);
    joined.append(text, *length);
  }
  for (qsizetype i = 0; i < entries.size(); ++i)
    form.emplace_hint(form.end(), entries[i].key(), ciphertexts[i]);
  form.insert_or_assign(QStringLiteral("token"),
                        FLEncrypt::tokenOfBytes(signAndKeyBytes(sign, tokenKey),
                                                QByteArrayView(joined.constData(), joined.size()),
                                                ServerSettings::shared().tokenPositions()));
  return true;
}

}  // namespace

QStringList CommonAPI::sortedKeys(const QVariantMap& params) {
  QStringList keys = params.keys();
  std::sort(keys.begin(), keys.end(), keyLess);
  return keys;
}

std::optional<QVariantMap> CommonAPI::encryptParams(const QVariantMap& params,
                                                    const std::optional<QString>& sign,
                                                    const QString& desKey,
                                                    const QString& tokenKey) {
  Form form;
  if (!encryptInto(form, params, sign, desKey, tokenKey)) return std::nullopt;
  return QVariantMap(std::move(form));
}

std::optional<QVariantMap> CommonAPI::encryptParams(const std::optional<QVariantMap>& encrypted,
                                                    const QVariantMap& normal,
                                                    const std::optional<QString>& sign,
                                                    const QString& desKey,
                                                    const QString& tokenKey) {
  if (!encrypted) return normal;
  Form form;
  if (!encryptInto(form, *encrypted, sign, desKey, tokenKey)) return std::nullopt;
  for (auto it = normal.constBegin(); it != normal.constEnd(); ++it)
    form.insert_or_assign(it.key(), it.value());
  return QVariantMap(std::move(form));
}

void CommonAPI::getDataWithNetwork(const QString& url, const std::optional<QVariantMap>& encrypted,
                                   const QVariantMap& normal, const std::optional<QString>& sign,
                                   const QString& desKey, const QString& tokenKey,
                                   APIDataBlock result) {
  if (encrypted && !EndpointKeyPair{desKey, tokenKey}.isValid()) {
    // Keys missing from the settings file: a fault of the set-up, not of the
    // values. Logged without the keys; the user sees the network text.
    qCWarning(lcNet).noquote() << "request" << QUrl(url).path()
                               << "not sent: no usable keys for it in the settings file";
    MainQueue::main().post([result = std::move(result)] {
      if (result) result(std::nullopt, BaseAPI::kNetworkFailureText);
    });
    return;
  }
  const auto form = encryptParams(encrypted, normal, sign, desKey, tokenKey);
  if (!form) {
    MainQueue::main().post([result = std::move(result)] {
      if (result) result(std::nullopt, kEncryptFailureText);
    });
    return;
  }
  BaseAPI::sharedAPI().post(
      url, *form,
      ApiReply::passingOnly(ReplyCheck::StatusZero,
                            [result = std::move(result)](const std::optional<QVariantMap>& json,
                                                         const QString& msg, bool) {
                              if (result) result(json, msg);
                            }));
}

std::optional<QVariantMap> CommonAPI::desDecryptDataSource(const QVariant& item,
                                                           const std::optional<QStringList>& keys,
                                                           const QString& desKey) {
  if (item.typeId() != QMetaType::QVariantMap || !keys || desKey.isNull()) return std::nullopt;
  QVariantMap copy = item.toMap();
  for (const QString& name : *keys) {
    auto it = copy.find(name);
    if (it == copy.end()) continue;
    if (it->typeId() != QMetaType::QString) continue;
    if (const auto plain = FLEncrypt::desDecrypt(it->toString(), desKey)) *it = *plain;
  }
  return copy;
}
