/*
 * Creates RSA keys for tests with OpenSSL's EVP API and signs and verifies order text with
 * RSA-SHA1. installSandboxPair writes one pair as PEM files into a directory and points the
 * settings' key_file and public_key_file entries at them. sign and verify are each other's
 * inverse: sign Base64-encodes and then percent-escapes the signature, and verify percent-decodes
 * and then Base64-decodes it, so a value from sign passes verify with the matching public key.
 */
#include "PaymentTestKeys.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <QFile>
#include <QUrl>

#include "core/net/ServerSettings.h"

namespace PaymentTestKeys {

void makePair(int bits, QByteArray* privatePem, QByteArray* publicPem) {
  EVP_PKEY* key = EVP_RSA_gen(unsigned(bits));
  BIO* priv = BIO_new(BIO_s_mem());
  BIO* pub = BIO_new(BIO_s_mem());
  // The private key is written as PKCS#8 PEM without encryption, because both the cipher and the
  // passphrase arguments are null.
  PEM_write_bio_PKCS8PrivateKey(priv, key, nullptr, nullptr, 0, nullptr, nullptr);
  PEM_write_bio_PUBKEY(pub, key);
  char* data = nullptr;
  // The memory BIO hands out a pointer into its own buffer with a length and no terminator, so the
  // bytes are copied before the BIO is freed.
  long n = BIO_get_mem_data(priv, &data);
  *privatePem = QByteArray(data, n);
  n = BIO_get_mem_data(pub, &data);
  *publicPem = QByteArray(data, n);
  BIO_free(priv);
  BIO_free(pub);
  EVP_PKEY_free(key);
}

void installSandboxPair(const QString& dir) {
  static QByteArray priv, pub;
  // The pair is generated only on the first call in the process; later calls write the same cached
  // bytes into their own directory.
  if (priv.isEmpty()) makePair(2048, &priv, &pub);
  QFile a(dir + "/private.pem"), b(dir + "/public.pem");
  a.open(QIODevice::WriteOnly);
  a.write(priv);
  a.close();
  b.open(QIODevice::WriteOnly);
  b.write(pub);
  b.close();
  ServerSettings::shared().setPlainValue("alipay", "key_file", dir + "/private.pem");
  ServerSettings::shared().setPlainValue("alipay", "public_key_file", dir + "/public.pem");
}

bool verify(const QString& text, const QString& escapedSignature, const QByteArray& publicPem) {
  // The escaping is undone in reverse order: percent-decode first, then Base64.
  const QByteArray sig =
      QByteArray::fromBase64(QByteArray::fromPercentEncoding(escapedSignature.toLatin1()));
  BIO* bio = BIO_new_mem_buf(publicPem.constData(), int(publicPem.size()));
  EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const QByteArray msg = text.toUtf8();
  // A key that failed to parse skips the init through short-circuiting; the result counts as a
  // match only when EVP_DigestVerify returns 1.
  const bool ok =
      key && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, key) == 1 &&
      EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(sig.constData()),
                       size_t(sig.size()), reinterpret_cast<const unsigned char*>(msg.constData()),
                       size_t(msg.size())) == 1;
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  return ok;
}

QString sign(const QString& text, const QByteArray& privatePem) {
  BIO* bio = BIO_new_mem_buf(privatePem.constData(), int(privatePem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const QByteArray msg = text.toUtf8();
  // 512 bytes holds a signature from keys up to 4096 bits. `length` goes in as the buffer size and
  // comes back as the real size, for example 256 for a 2048-bit key.
  QByteArray sig(512, 0);
  size_t length = size_t(sig.size());
  const bool ok = key && EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, key) == 1 &&
                  EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &length,
                                 reinterpret_cast<const unsigned char*>(msg.constData()),
                                 size_t(msg.size())) == 1;
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  // Any failure gives an empty string, not a partial signature.
  if (!ok) return {};
  sig.truncate(qsizetype(length));
  // toBase64 adds no line breaks, and percent-encoding then escapes the Base64 characters +, / and
  // =, for example + as %2B.
  return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(sig.toBase64())));
}

}  // namespace PaymentTestKeys
