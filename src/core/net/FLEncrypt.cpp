#include "core/net/FLEncrypt.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QThreadPool>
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

std::optional<QByteArray> runDes(const QByteArray& input, const QByteArray& key, bool encrypt) {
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
      scheduledFor == direction && std::memcmp(scheduledKey.data(), key.constData(), 8) == 0;
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
  if (EVP_CipherInit_ex2(ctx.get(), reuse ? nullptr : cipher, reuse ? nullptr : keyBytes, nullptr,
                         direction, nullptr) != 1) {
    scheduledFor = -1;
    return std::nullopt;
  }
  std::memcpy(scheduledKey.data(), key.constData(), 8);
  scheduledFor = direction;
  QByteArray out(input.size() + 8, Qt::Uninitialized);
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(ctx.get(), outBytes, &written,
                       reinterpret_cast<const unsigned char*>(input.constData()),
                       int(input.size())) != 1)
    return std::nullopt;
  if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) != 1) return std::nullopt;
  out.resize(written + last);
  return out;
}

// Lower-case hex MD5 of the bytes up to the first zero byte (OpenSSL's, a
// fetched digest kept; Qt's where it is not available).
QByteArray md5Hex(QByteArrayView bytes) {
  const qsizetype zero = bytes.indexOf('\0');
  if (zero >= 0) bytes.truncate(zero);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (const EVP_MD* md5 = DesContext::shared().md5();
      md5 && EVP_Digest(bytes.data(), size_t(bytes.size()), digest, &length, md5, nullptr) == 1)
    return QByteArray(reinterpret_cast<const char*>(digest), length).toHex();
  return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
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
  // The digest of sign + key + value, as getMD5() takes it: UTF-8 up to the
  // first zero byte. Appending ASCII bytes gives the same UTF-8 as appending
  // the text.
  QByteArray bytes = signAndKey.toUtf8();
  bytes.append(asciiValue);
  const QByteArray digest = md5Hex(bytes);
  QString token;
  token.reserve(8);
  for (int p : positions) {
    if (p >= 0 && p < digest.size()) token += QLatin1Char(digest.at(p));
  }
  return token;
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

std::optional<QString> FLEncrypt::desEncrypt(const QString& text, const QString& key) {
  auto cipher = desEncryptBytes(text.toUtf8(), key.toUtf8());
  if (!cipher) {
    qCWarning(lcNet) << "DES加密失败";
    return std::nullopt;
  }
  return QString::fromLatin1(cipher->toBase64());
}

std::optional<QString> FLEncrypt::desDecrypt(const QString& base64, const QString& key) {
  if (base64.isNull()) return QStringLiteral("");
  const auto decoded = QByteArray::fromBase64Encoding(
      base64.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || base64.size() % 4 != 0) return std::nullopt;
  auto plain = desDecryptBytes(*decoded, key.toUtf8());
  if (!plain) return std::nullopt;
  // Stateless: the plain text is whole, so a sequence cut off at its end is an
  // error rather than state kept for input that never comes.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(*plain);
  if (utf8.hasError()) return std::nullopt;
  return text;
}
