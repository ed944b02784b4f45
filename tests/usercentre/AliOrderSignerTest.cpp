/*
 * Tests AliOrderSigner: signWithKey must accept a private key as PEM or as bare one-line Base64
 * and give a percent-escaped signature that the matching public key verifies. Unusable keys give a
 * null signature and an error that quotes no key material. sign() finds its key through the
 * settings' key_file, and escape() encodes reserved characters.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PaymentTestKeys.h"
#include "TestEnv.h"
#include "core/net/ServerSettings.h"
#include "payments/AliOrderSigner.h"

namespace {

// Drops the "-----" header and footer lines and joins the rest, e.g. a PEM of five lines becomes
// one Base64 string.
QByteArray oneLineBase64(const QByteArray& pem) {
  QByteArray body;
  for (const QByteArray& line : pem.split('\n'))
    if (!line.startsWith("-----")) body += line;
  return body;
}

TEST(AliOrderSignerTest, SignaturesCheckOutWithThePublicKeyInBothKeyForms) {
  QByteArray priv, pub;
  PaymentTestKeys::makePair(1024, &priv, &pub);
  const QString text = QStringLiteral("partner=\"1\"&subject=\"金币\"");
  for (const QByteArray& form : {priv, oneLineBase64(priv)}) {
    QString error;
    const QString sig = AliOrderSigner::signWithKey(text, form, &error);
    ASSERT_FALSE(sig.isNull()) << error.toStdString();
    EXPECT_TRUE(PaymentTestKeys::verify(text, sig, pub));
    EXPECT_FALSE(PaymentTestKeys::verify(text + "x", sig, pub));
    // 128 bytes: 172 Base64 characters, escaped; the padding "=" ends it.
    const QByteArray raw = QByteArray::fromPercentEncoding(sig.toLatin1());
    EXPECT_EQ(raw.size(), 172);
    EXPECT_TRUE(sig.endsWith("%3D"));
    EXPECT_FALSE(sig.contains('+') || sig.contains('/') || sig.contains('='));
  }
}

TEST(AliOrderSignerTest, UnusableKeysGiveNoSignature) {
  QByteArray priv, pub;
  PaymentTestKeys::makePair(1024, &priv, &pub);
  QByteArray damaged = priv;
  // Changing one character in the middle of the Base64 body keeps the PEM shape but breaks the key
  // inside it.
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
  const QByteArray cases[] = {QByteArray(), "not a key", pub, damaged};
  for (const QByteArray& key : cases) {
    QString error;
    EXPECT_TRUE(AliOrderSigner::signWithKey("a=\"1\"", key, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains("PRIVATE"));  // never key material
  }
}

TEST(AliOrderSignerTest, KeyFileComesFromTheSettings) {
  QTemporaryDir dir;
  ServerSettings::shared().setPlainValue("alipay", "key_file", dir.path() + "/none.pem");
  QString error;
  EXPECT_TRUE(AliOrderSigner::sign("a=\"1\"", &error).isNull());
  PaymentTestKeys::installSandboxPair(dir.path());
  EXPECT_FALSE(AliOrderSigner::sign("a=\"1\"", &error).isNull());
}

TEST(AliOrderSignerTest, EscapingCoversTheReservedCharacters) {
  struct Case {
    QByteArray in;
    QString out;
  } cases[] = {{"ab+c/d==", "ab%2Bc%2Fd%3D%3D"},
               {"!*'();:@&$,?%#[]", "%21%2A%27%28%29%3B%3A%40%26%24%2C%3F%25%23%5B%5D"},
               {"AZaz09", "AZaz09"}};
  for (const Case& c : cases)
    EXPECT_EQ(AliOrderSigner::escape(c.in), c.out);
}

}  // namespace
