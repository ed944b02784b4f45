#include "core/net/CommonAPI.h"

#include "core/net/ApiEndpoint.h"

#include <QUrl>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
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

// The ciphertexts of a request's encrypted values and its token, kept as
// bytes until the caller gives them the shape it sends.
struct Ciphertexts {
  // The values in the map's own order (the form's order).
  QVarLengthArray<QVariantMap::const_iterator, 16> entries;
  // Each entry's Base64 ciphertext in `joined`: where it starts, how long.
  QVarLengthArray<std::pair<qsizetype, int>, 16> spans;
  QVarLengthArray<char, 512> joined;  // the Base64 ciphertexts, in key order
  char token[8];
  int tokenLength = 0;

  QLatin1String text(qsizetype entry) const {
    return QLatin1String(joined.constData() + spans[entry].first, spans[entry].second);
  }
};

// Encrypts every value and computes the token; false when a value cannot be
// encrypted.
bool encryptValues(const QVariantMap& params, const std::optional<QString>& sign,
                   const QString& desKey, const QString& tokenKey, Ciphertexts& out) {
  for (auto it = params.constBegin(); it != params.constEnd(); ++it)
    out.entries.append(it);
  const qsizetype count = out.entries.size();
  // The order the ciphertexts enter the token.
  QVarLengthArray<qsizetype, 16> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
    return keyLess(out.entries[a].key(), out.entries[b].key());
  });

  char keyBuffer[64];
  QByteArray keySpill;
  const QByteArrayView keyBytes = utf8Of(desKey, keyBuffer, sizeof keyBuffer, keySpill);
  // A value that encrypts is shorter than kMaxCipherBytes; one that is longer
  // is read (and refused) as it is.
  char plainBuffer[FLEncrypt::kMaxCipherBytes];
  char text[FLEncrypt::kMaxCipherTextChars];
  out.spans.resize(count);
  for (qsizetype index : order) {
    const QVariant& value = out.entries[index].value();
    const bool isText = value.typeId() == QMetaType::QString;
    const QString converted = isText ? QString() : value.toString();
    const QString& plain = isText ? *static_cast<const QString*>(value.constData()) : converted;
    QByteArray spill;
    const auto length = FLEncrypt::desEncryptBase64Into(
        utf8Of(plain, plainBuffer, sizeof plainBuffer, spill), keyBytes, text);
    if (!length) {
      qCWarning(lcNet) << "DES加密失败";
      qCWarning(lcNet).noquote() << "parameter" << out.entries[index].key()
                                 << "cannot be encrypted; request not sent";
      return false;
    }
    out.spans[index] = {out.joined.size(), *length};
    out.joined.append(text, *length);
  }
  out.tokenLength = FLEncrypt::tokenCharsInto(
      signAndKeyBytes(sign, tokenKey), QByteArrayView(out.joined.constData(), out.joined.size()),
      ServerSettings::shared().tokenPositions(), out.token);
  return true;
}

// The form under construction: a std::map, which a QVariantMap takes over
// whole, so that entries go in with a position hint and without the checks
// QMap makes on every insert.
using Form = std::map<QString, QVariant>;

void fillForm(Form& form, const Ciphertexts& c) {
  for (qsizetype i = 0; i < c.entries.size(); ++i)
    form.emplace_hint(form.end(), c.entries[i].key(), QString(c.text(i)));
  form.insert_or_assign(QStringLiteral("token"), QString::fromLatin1(c.token, c.tokenLength));
}

// The bytes of a form being written: room is asked for before each piece and
// the piece written in place.
class FormBytes {
 public:
  FormBytes() : m_bytes(1024) {}
  char* room(qsizetype most) {
    if (m_bytes.size() < m_used + most) m_bytes.resize(std::max(m_used + most, m_bytes.size() * 2));
    return m_bytes.data() + m_used;
  }
  void wrote(char* end) { m_used = end - m_bytes.data(); }
  QByteArray take() const { return QByteArray(m_bytes.constData(), m_used); }

 private:
  QVarLengthArray<char, 1024> m_bytes;
  qsizetype m_used = 0;
};

// Each byte as BaseAPI::formEncode() writes it: the unreserved characters of
// a URL and "[" "]" as they are, any other byte as "%XY". The fourth byte
// holds how many characters that is.
constexpr std::array<std::array<char, 4>, 256> kEscaped = [] {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::array<std::array<char, 4>, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~' || c == '[' || c == ']';
    if (kept)
      table[size_t(c)] = {char(c), 0, 0, 1};
    else
      table[size_t(c)] = {'%', kHex[c >> 4], kHex[c & 0xf], 3};
  }
  return table;
}();

// Writes the escaped bytes and gives where they end. Each piece is copied
// whole (4 bytes) and the next one starts where it ends: room for size * 3 + 1
// characters.
char* escapeInto(char* out, const char* bytes, qsizetype size) {
  for (qsizetype i = 0; i < size; ++i) {
    const auto& piece = kEscaped[static_cast<unsigned char>(bytes[i])];
    std::memcpy(out, piece.data(), 4);
    out += piece[3];
  }
  return out;
}

void appendEscaped(FormBytes& form, const char* bytes, qsizetype size) {
  form.wrote(escapeInto(form.room(size * 3 + 1), bytes, size));
}

// Percent-escaped as BaseAPI::formEncode() escapes: the UTF-8 of the text.
// ASCII (all but a few values) is escaped as it is read; text beyond it is
// escaped again from its UTF-8.
void appendEscaped(FormBytes& form, QStringView text) {
  char* const start = form.room(text.size() * 3 + 1);
  char* out = start;
  const char16_t* chars = text.utf16();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = chars[i];
    if (c >= 0x80) {
      form.wrote(start);
      const QByteArray utf8 = text.toUtf8();
      appendEscaped(form, utf8.constData(), utf8.size());
      return;
    }
    const auto& piece = kEscaped[c];
    std::memcpy(out, piece.data(), 4);
    out += piece[3];
  }
  form.wrote(out);
}

// QString's operator< (UTF-16 code units), inline: the form's keys are
// short and mostly differ in their first character.
bool codeUnitLess(const QString& a, const QString& b) {
  const qsizetype common = std::min(a.size(), b.size());
  const char16_t* x = QStringView(a).utf16();
  const char16_t* y = QStringView(b).utf16();
  for (qsizetype i = 0; i < common; ++i)
    if (x[i] != y[i]) return x[i] < y[i];
  return a.size() < b.size();
}

void appendEscapedValue(FormBytes& form, const QVariant& value) {
  if (value.typeId() == QMetaType::QString)
    appendEscaped(form, *static_cast<const QString*>(value.constData()));
  else
    appendEscaped(form, value.toString());
}

void appendRaw(FormBytes& form, char c) {
  char* out = form.room(1);
  *out++ = c;
  form.wrote(out);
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
  Ciphertexts ciphertexts;
  if (!encryptValues(params, sign, desKey, tokenKey, ciphertexts)) return std::nullopt;
  Form form;
  fillForm(form, ciphertexts);
  return QVariantMap(std::move(form));
}

std::optional<QVariantMap> CommonAPI::encryptParams(const std::optional<QVariantMap>& encrypted,
                                                    const QVariantMap& normal,
                                                    const std::optional<QString>& sign,
                                                    const QString& desKey,
                                                    const QString& tokenKey) {
  if (!encrypted) return normal;
  Ciphertexts ciphertexts;
  if (!encryptValues(*encrypted, sign, desKey, tokenKey, ciphertexts)) return std::nullopt;
  Form form;
  fillForm(form, ciphertexts);
  for (auto it = normal.constBegin(); it != normal.constEnd(); ++it)
    form.insert_or_assign(it.key(), it.value());
  return QVariantMap(std::move(form));
}

std::optional<QByteArray> CommonAPI::encodeForm(const std::optional<QVariantMap>& encrypted,
                                                const QVariantMap& normal,
                                                const std::optional<QString>& sign,
                                                const QString& desKey, const QString& tokenKey) {
  if (!encrypted) return BaseAPI::formEncode(normal);
  Ciphertexts ciphertexts;
  if (!encryptValues(*encrypted, sign, desKey, tokenKey, ciphertexts)) return std::nullopt;

  // The keys of the three sources (ciphertexts, "token", plain values) in
  // ascending order, as a QVariantMap of them all holds them; a plain value
  // wins over the other two, the token over a ciphertext.
  static const QString kTokenName = QStringLiteral("token");
  FormBytes form;
  qsizetype entry = 0;
  const qsizetype entries = ciphertexts.entries.size();
  bool tokenPending = true;
  auto plain = normal.constBegin();
  const auto plainEnd = normal.constEnd();
  for (bool first = true;; first = false) {
    const QString* key = nullptr;
    if (entry < entries) key = &ciphertexts.entries[entry].key();
    if (tokenPending && (!key || codeUnitLess(kTokenName, *key))) key = &kTokenName;
    if (plain != plainEnd && (!key || codeUnitLess(plain.key(), *key))) key = &plain.key();
    if (!key) break;
    const bool isPlain = plain != plainEnd && plain.key() == *key;
    const bool isToken = tokenPending && kTokenName == *key;
    const bool isCipher = entry < entries && ciphertexts.entries[entry].key() == *key;

    if (!first) appendRaw(form, '&');
    appendEscaped(form, *key);
    appendRaw(form, '=');
    if (isPlain)
      appendEscapedValue(form, plain.value());
    else if (isToken)
      appendEscaped(form, ciphertexts.token, ciphertexts.tokenLength);
    else
      appendEscaped(form, ciphertexts.joined.constData() + ciphertexts.spans[entry].first,
                    ciphertexts.spans[entry].second);

    if (isPlain) ++plain;
    if (isToken) tokenPending = false;
    if (isCipher) ++entry;
  }
  return form.take();
}

void CommonAPI::getDataWithNetwork(const QString& url, const std::optional<QVariantMap>& encrypted,
                                   const QVariantMap& normal, const std::optional<QString>& sign,
                                   const QString& desKey, const QString& tokenKey,
                                   APIDataBlock result, Delivery delivery) {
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
  const auto form = encodeForm(encrypted, normal, sign, desKey, tokenKey);
  if (!form) {
    MainQueue::main().post([result = std::move(result)] {
      if (result) result(std::nullopt, kEncryptFailureText);
    });
    return;
  }
  BaseAPI::sharedAPI().postForm(
      url, *form,
      ApiReply::passingOnly(ReplyCheck::StatusZero,
                            [result = std::move(result)](const std::optional<QVariantMap>& json,
                                                         const QString& msg, bool) {
                              if (result) result(json, msg);
                            }),
      delivery);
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
