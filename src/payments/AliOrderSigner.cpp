/*
 * Signs text with an RSA key. readKey turns PEM or one-line Base64 PKCS#8 bytes into an OpenSSL
 * key. signWithKey checks the key, then signs the UTF-8 text with SHA-1 through the EVP
 * digest-sign calls and returns Base64, percent-escaped. sign() reads the key file named by the
 * settings and wipes its copy after signing, as readKey wipes its decoded DER.
 */
#include "payments/AliOrderSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <QFile>
#include <QUrl>
#include <memory>

#include "core/net/ServerSettings.h"
#include "payments/PaymentsLog.h"

namespace {

// Frees the key on every return path of readKey and signWithKey.
struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;

void wipe(QByteArray& bytes) {
  // OPENSSL_cleanse overwrites the bytes before clear() releases them.
  if (!bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
  bytes.clear();
}

KeyPtr readKey(const QByteArray& keyBytes) {
  // The PEM marker picks the format; anything else is taken as Base64 of DER.
  if (keyBytes.contains("-----BEGIN")) {
    BIO* bio = BIO_new_mem_buf(keyBytes.constData(), int(keyBytes.size()));
    if (!bio) return nullptr;
    // An empty pass phrase: an encrypted key is refused, never prompted for.
    KeyPtr key(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, const_cast<char*>("")));
    BIO_free(bio);
    return key;
  }
  // simplified() turns line breaks into single spaces, which are then removed, so Base64 split
  // over several lines decodes too.
  QByteArray der = QByteArray::fromBase64(keyBytes.simplified().replace(' ', ""));
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
  KeyPtr key;
  // A parse or conversion failure leaves key null, which signWithKey reports.
  if (PKCS8_PRIV_KEY_INFO* info = d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, long(der.size()))) {
    key.reset(EVP_PKCS82PKEY(info));
    PKCS8_PRIV_KEY_INFO_free(info);
  }
  wipe(der);
  return key;
}

}  // namespace

QString AliOrderSigner::keyFilePath() {
  return ServerSettings::shared().plainPath("alipay", "key_file");
}

QString AliOrderSigner::sign(const QString& text, QString* error) {
  const QString path = keyFilePath();
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("the key file cannot be read ([alipay] key_file)");
    return QString();
  }
  QByteArray bytes = file.readAll();
  const QString signature = signWithKey(text, bytes, error);
  wipe(bytes);
  return signature;
}

QString AliOrderSigner::signWithKey(const QString& text, const QByteArray& keyBytes,
                                    QString* error) {
  auto fail = [error](const char* why) {
    if (error) *error = QString::fromLatin1(why);
    return QString();
  };
  KeyPtr key = readKey(keyBytes);
  if (!key) return fail("rsa_private read error : private key is NULL");
  // For example, a 512-bit RSA key or any non-RSA key is refused here.
  if (!EVP_PKEY_is_a(key.get(), "RSA") || EVP_PKEY_get_bits(key.get()) < 1024)
    return fail("the key is not an RSA key of 1024 bits or more");
  EVP_PKEY_CTX* check = EVP_PKEY_CTX_new(key.get(), nullptr);
  const bool valid = check && EVP_PKEY_check(check) == 1;
  EVP_PKEY_CTX_free(check);
  if (!valid) return fail("the key fails its check");

  const QByteArray message = text.toUtf8();
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  size_t length = 0;
  QByteArray signature;
  // The first EVP_DigestSign call, with no buffer, only reports the largest signature length; the
  // second writes it.
  bool ok = ctx && EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
            EVP_DigestSign(ctx, nullptr, &length,
                           reinterpret_cast<const unsigned char*>(message.constData()),
                           size_t(message.size())) == 1;
  if (ok) {
    signature.resize(qsizetype(length));
    ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                        reinterpret_cast<const unsigned char*>(message.constData()),
                        size_t(message.size())) == 1;
    // Shrinks to the length actually written.
    signature.resize(qsizetype(length));
  }
  EVP_MD_CTX_free(ctx);
  if (!ok) return fail("the order could not be signed");
  return escape(signature.toBase64());
}

QString AliOrderSigner::escape(const QByteArray& base64) {
  // Every listed character is encoded, so Base64 "ab+/=" becomes "ab%2B%2F%3D".
  return QString::fromLatin1(
      QUrl::toPercentEncoding(QString::fromLatin1(base64), QByteArray(), "!*'();:@&=+$,/?%#[]"));
}
