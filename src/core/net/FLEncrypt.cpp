#include "core/net/FLEncrypt.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QThreadPool>
#include <QVarLengthArray>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>

#include "core/net/NetLog.h"
#include "core/net/ServerSettings.h"

namespace {

// Single DES lives only in OpenSSL's "legacy" provider. It is loaded into a
// library context of our own (with "default" beside it), never into the
// process-wide default context, where it would switch off TLS and RSA.
class DesContext {
 public:
  static DesContext& shared() {
    static DesContext ctx;
    return ctx;
  }
  const EVP_CIPHER* cipher() const { return m_cipher; }
  const EVP_MD* md5() const { return m_md5; }

 private:
  DesContext() {
    m_lib = OSSL_LIB_CTX_new();
    if (!m_lib) return;
    m_legacy = OSSL_PROVIDER_load(m_lib, "legacy");
    m_default = OSSL_PROVIDER_load(m_lib, "default");
    if (m_legacy && m_default) m_cipher = EVP_CIPHER_fetch(m_lib, "DES-ECB", nullptr);
    if (m_default) m_md5 = EVP_MD_fetch(m_lib, "MD5", nullptr);
    if (!m_cipher) qCWarning(lcNet) << "DES-ECB is not available from OpenSSL's legacy provider";
  }
  ~DesContext() {
    EVP_CIPHER_free(m_cipher);
    EVP_MD_free(m_md5);
    if (m_legacy) OSSL_PROVIDER_unload(m_legacy);
    if (m_default) OSSL_PROVIDER_unload(m_default);
    OSSL_LIB_CTX_free(m_lib);
  }
  OSSL_LIB_CTX* m_lib = nullptr;
  OSSL_PROVIDER* m_legacy = nullptr;
  OSSL_PROVIDER* m_default = nullptr;
  EVP_CIPHER* m_cipher = nullptr;
  EVP_MD* m_md5 = nullptr;
};

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

void FLEncrypt::prepareInBackground() {
  static std::once_flag started;
  std::call_once(started,
                 [] { QThreadPool::globalInstance()->start([] { DesContext::shared(); }); });
}

namespace {

// DES of `length` bytes into `out` (room for length + 8 bytes); the output's
// length, or nothing.
std::optional<int> runDesInto(const unsigned char* input, int length, QByteArrayView key,
                              bool encrypt, unsigned char* out) {
  const EVP_CIPHER* cipher = DesContext::shared().cipher();
  if (!cipher || key.size() < 8) return std::nullopt;
  // One context per thread, re-initialised for each call (cheaper than a new
  // one). A request encrypts all its values under one key, so the key schedule
  // is kept while the key and the direction stay the same.
  thread_local std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  thread_local std::array<char, 8> scheduledKey{};
  thread_local int scheduledFor = -1;
  if (!ctx) return std::nullopt;
  const int direction = encrypt ? 1 : 0;
  const bool reuse =
      scheduledFor == direction && std::memcmp(scheduledKey.data(), key.data(), 8) == 0;
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  if (EVP_CipherInit_ex2(ctx.get(), reuse ? nullptr : cipher, reuse ? nullptr : keyBytes, nullptr,
                         direction, nullptr) != 1) {
    scheduledFor = -1;
    return std::nullopt;
  }
  std::memcpy(scheduledKey.data(), key.data(), 8);
  scheduledFor = direction;
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(ctx.get(), out, &written, input, length) != 1) return std::nullopt;
  if (EVP_CipherFinal_ex(ctx.get(), out + written, &last) != 1) return std::nullopt;
  return written + last;
}

std::optional<QByteArray> runDes(const QByteArray& input, const QByteArray& key, bool encrypt) {
  QByteArray out(input.size() + 8, Qt::Uninitialized);
  const auto written =
      runDesInto(reinterpret_cast<const unsigned char*>(input.constData()), int(input.size()), key,
                 encrypt, reinterpret_cast<unsigned char*>(out.data()));
  if (!written) return std::nullopt;
  out.resize(*written);
  return out;
}

// The digest of OpenSSL's MD5 (a fetched digest and a context per thread
// kept), or Qt's where it is not available.
std::array<unsigned char, 16> md5Of(QByteArrayView first, QByteArrayView second = {}) {
  std::array<unsigned char, 16> digest{};
  thread_local std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                           &EVP_MD_CTX_free);
  const EVP_MD* md5 = DesContext::shared().md5();
  unsigned int length = 0;
  if (md5 && ctx && EVP_DigestInit_ex2(ctx.get(), md5, nullptr) == 1 &&
      EVP_DigestUpdate(ctx.get(), first.data(), size_t(first.size())) == 1 &&
      EVP_DigestUpdate(ctx.get(), second.data(), size_t(second.size())) == 1 &&
      EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) == 1 && length == digest.size())
    return digest;
  QCryptographicHash hash(QCryptographicHash::Md5);
  hash.addData(first);
  hash.addData(second);
  const QByteArray result = hash.result();
  std::memcpy(digest.data(), result.constData(), digest.size());
  return digest;
}

// Lower-case hex MD5 of the bytes up to the first zero byte.
QByteArray md5Hex(QByteArrayView bytes) {
  const qsizetype zero = bytes.indexOf('\0');
  if (zero >= 0) bytes.truncate(zero);
  const auto digest = md5Of(bytes);
  return QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size())).toHex();
}

}  // namespace

QString FLEncrypt::getMD5(const QString& text) {
  return QString::fromLatin1(md5Hex(text.toUtf8()));
}

QString FLEncrypt::createToken(const std::optional<QString>& sign, const QString& value,
                               const QString& tokenKey) {
  return createToken(sign, value, tokenKey, ServerSettings::shared().tokenPositions());
}

QString FLEncrypt::createToken(const std::optional<QString>& sign, const QString& value,
                               const QString& tokenKey, const TokenPositions& positions) {
  return tokenOf((sign ? *sign : QStringLiteral("(null)")) + tokenKey + value, {}, positions);
}

QString FLEncrypt::tokenOf(const QString& signAndKey, QByteArrayView asciiValue,
                           const TokenPositions& positions) {
  char token[8];
  const int length = tokenCharsInto(signAndKey.toUtf8(), asciiValue, positions, token);
  return QString::fromLatin1(token, length);
}

int FLEncrypt::tokenCharsInto(QByteArrayView signAndKey, QByteArrayView asciiValue,
                              const TokenPositions& positions, char* out) {
  // The digest of sign + key + value, as getMD5() takes it: UTF-8 up to the
  // first zero byte. Appending ASCII bytes gives the same UTF-8 as appending
  // the text; the value (Base64) has no zero byte.
  const qsizetype zero = signAndKey.indexOf('\0');
  if (zero >= 0) {
    signAndKey.truncate(zero);
    asciiValue = {};
  } else if (const qsizetype valueZero = asciiValue.indexOf('\0'); valueZero >= 0) {
    asciiValue.truncate(valueZero);
  }
  const auto digest = md5Of(signAndKey, asciiValue);
  static constexpr char kHex[] = "0123456789abcdef";
  int length = 0;
  for (int p : positions) {
    if (p < 0 || p >= 32) continue;
    const unsigned char byte = digest[size_t(p / 2)];
    out[length++] = kHex[p % 2 == 0 ? byte >> 4 : byte & 0xf];
  }
  return length;
}

std::optional<QByteArray> FLEncrypt::desEncryptBytes(const QByteArray& plain,
                                                     const QByteArray& key) {
  // PKCS#7 always adds 1..8 bytes, so the output is the input rounded up to
  // the next multiple of 8 and must fit the 1024-byte output area.
  if ((plain.size() / 8 + 1) * 8 > kMaxCipherBytes) return std::nullopt;
  return runDes(plain, key, true);
}

std::optional<QByteArray> FLEncrypt::desEncryptAnyLength(const QByteArray& plain,
                                                         const QByteArray& key) {
  return runDes(plain, key, true);
}

std::optional<QByteArray> FLEncrypt::desDecryptBytes(const QByteArray& cipher,
                                                     const QByteArray& key) {
  if (cipher.isEmpty() || cipher.size() % 8 != 0) return std::nullopt;
  return runDes(cipher, key, false);
}

std::optional<int> FLEncrypt::desEncryptBase64Into(QByteArrayView plain, QByteArrayView key,
                                                   char* out) {
  if ((plain.size() / 8 + 1) * 8 > kMaxCipherBytes) return std::nullopt;
  unsigned char cipher[kMaxCipherBytes];
  const auto length = runDesInto(reinterpret_cast<const unsigned char*>(plain.data()),
                                 int(plain.size()), key, true, cipher);
  if (!length) return std::nullopt;
  // Standard Base64 with padding, as QByteArray::toBase64() writes it.
  return EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out), cipher, *length);
}

std::optional<QString> FLEncrypt::desEncrypt(const QString& text, const QString& key) {
  auto cipher = desEncryptBytes(text.toUtf8(), key.toUtf8());
  if (!cipher) {
    qCWarning(lcNet) << "DES加密失败";
    return std::nullopt;
  }
  return QString::fromLatin1(cipher->toBase64());
}

std::optional<QString> FLEncrypt::desDecrypt(const QString& base64, const QString& key) {
  return desDecryptText(base64, key.toUtf8());
}

namespace {

// The value of a standard Base64 digit, or -1.
constexpr std::array<signed char, 128> kBase64Digits = [] {
  std::array<signed char, 128> digits{};
  for (auto& d : digits)
    d = -1;
  for (int i = 0; i < 26; ++i) {
    digits[size_t('A' + i)] = static_cast<signed char>(i);
    digits[size_t('a' + i)] = static_cast<signed char>(26 + i);
  }
  for (int i = 0; i < 10; ++i)
    digits[size_t('0' + i)] = static_cast<signed char>(52 + i);
  digits['+'] = 62;
  digits['/'] = 63;
  return digits;
}();

// Strict standard Base64 (as QByteArray::fromBase64Encoding with
// AbortOnBase64DecodingErrors reads it, and a length that is a multiple of 4):
// "=" only as the last one or two characters. The byte count, or nothing.
std::optional<qsizetype> decodeBase64(QStringView text, unsigned char* out) {
  const qsizetype size = text.size();
  if (size % 4 != 0) return std::nullopt;
  unsigned int bits = 0;
  int count = 0;
  qsizetype written = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t ch = text[i].unicode();
    const int digit = ch < 128 ? kBase64Digits[ch] : -1;
    if (digit < 0) {
      if (ch == u'=' && (i == size - 1 || (i == size - 2 && text[size - 1] == u'='))) break;
      return std::nullopt;
    }
    bits = (bits << 6) | unsigned(digit);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out[written++] = static_cast<unsigned char>(bits >> count);
      bits &= (1u << count) - 1;
    }
  }
  return written;
}

}  // namespace

std::optional<QString> FLEncrypt::desDecryptText(QStringView base64, QByteArrayView key) {
  if (base64.isNull()) return QStringLiteral("");
  // The field values are short: their bytes stay on the stack.
  QVarLengthArray<unsigned char, 512> cipher(base64.size() / 4 * 3);
  const auto length = decodeBase64(base64, cipher.data());
  if (!length || *length == 0 || *length % 8 != 0) return std::nullopt;
  QVarLengthArray<unsigned char, 512> plain(*length + 8);
  const auto written = runDesInto(cipher.data(), int(*length), key, false, plain.data());
  if (!written) return std::nullopt;
  // Stateless: the plain text is whole, so a sequence cut off at its end is an
  // error rather than state kept for input that never comes.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(plain.data(), *written));
  if (utf8.hasError()) return std::nullopt;
  return text;
}
