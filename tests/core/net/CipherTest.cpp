#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "core/net/FLEncrypt.h"

// Vectors from the command line:
//   printf %s TEXT | openssl enc -des-ecb -K <hex key> -provider legacy -provider default -base64
//   -A
struct DesVector {
  const char* text;
  const char* key;
  const char* base64;
};

TEST(FLEncrypt, DesMatchesOpensslCommandLine) {
  const DesVector vectors[] = {
      {"hello", "12345678", "uhbGoCVxJa8="},
      {"12345678", "12345678", "ltACiHjVjIn+uVm31GQvyw=="},
      {"", "12345678", "/rlZt9RkL8s="},
      {"中文测试abc", "7jEkZdyV", "zr6HlcdPyTJItx8T/BAU1A=="},
      {"{\"phoneopen\":\"ON\"}", "AdZ01GMs", "DDDOLnluT0KcorNvy2Zl6uKnVt7p++jF"},
      {"1", "V4zHJzIJ", "NUgnBy+XYVE="},
  };
  for (const auto& v : vectors) {
    const QString text = QString::fromUtf8(v.text);
    EXPECT_EQ(FLEncrypt::desEncrypt(text, v.key), QString(v.base64)) << v.text;
    EXPECT_EQ(FLEncrypt::desDecrypt(v.base64, v.key), text) << v.text;
  }
  // Runs of one direction under one key (as a request's values are), then key
  // and direction changes, must give the same answers.
  for (int round = 0; round < 2; ++round) {
    for (const auto& v : vectors)
      EXPECT_EQ(FLEncrypt::desEncrypt(QString::fromUtf8(v.text), v.key), QString(v.base64));
    for (const auto& v : vectors)
      EXPECT_EQ(FLEncrypt::desDecrypt(v.base64, v.key), QString::fromUtf8(v.text));
  }
}

TEST(FLEncrypt, PaddingAndTheOutputLimit) {
  // (plain bytes, cipher bytes or -1 when it cannot be encrypted)
  const std::pair<int, int> cases[] = {{0, 8},       {7, 8},       {8, 16},    {9, 16},
                                       {1016, 1024}, {1023, 1024}, {1024, -1}, {2000, -1}};
  for (auto [plain, cipher] : cases) {
    const auto out = FLEncrypt::desEncrypt(QString(plain, 'a'), "12345678");
    if (cipher < 0) {
      EXPECT_FALSE(out) << plain;
    } else {
      ASSERT_TRUE(out) << plain;
      EXPECT_EQ(QByteArray::fromBase64(out->toLatin1()).size(), cipher) << plain;
    }
  }
  // The limit counts UTF-8 bytes: 341 Chinese characters are 1023 bytes.
  EXPECT_TRUE(FLEncrypt::desEncrypt(QString(341, QChar(0x4e2d)), "12345678"));
  EXPECT_FALSE(FLEncrypt::desEncrypt(QString(341, QChar(0x4e2d)) + 'a', "12345678"));
}

TEST(FLEncrypt, KeyUsesItsFirstEightBytesAndShortKeysFail) {
  EXPECT_EQ(FLEncrypt::desEncrypt("hello", "12345678-and-more"), QString("uhbGoCVxJa8="));
  EXPECT_FALSE(FLEncrypt::desEncrypt("hello", "1234567"));
  EXPECT_FALSE(FLEncrypt::desEncrypt("hello", QString()));
}

TEST(FLEncrypt, DecryptFailures) {
  EXPECT_EQ(FLEncrypt::desDecrypt(QString(), "12345678"), QString(""));
  EXPECT_FALSE(FLEncrypt::desDecrypt(QString(""), "12345678"));
  EXPECT_FALSE(FLEncrypt::desDecrypt("plain text", "12345678"));
  EXPECT_FALSE(FLEncrypt::desDecrypt("uhbGoCVxJa8", "12345678"));   // "=" padding required
  EXPECT_FALSE(FLEncrypt::desDecrypt("uhbGoCVxJa8=", "87654321"));  // wrong key: bad padding
  EXPECT_FALSE(FLEncrypt::desDecrypt("aGVsbG8=", "12345678"));      // not a whole block
  // Valid ciphertext of bytes that are not UTF-8.
  const auto cipher = FLEncrypt::desEncryptBytes(QByteArray("\xff\xfe\x80", 3), "12345678");
  ASSERT_TRUE(cipher);
  EXPECT_FALSE(FLEncrypt::desDecrypt(QString::fromLatin1(cipher->toBase64()), "12345678"));
  // Valid UTF-8 up to a sequence cut off at the end ("中" is E4 B8 AD).
  for (const QByteArray& plain :
       {QByteArray("ab\xe4\xb8"), QByteArray("\xe4"), QByteArray("x\xf0\x9f\x98")}) {
    const auto cut = FLEncrypt::desEncryptBytes(plain, "12345678");
    ASSERT_TRUE(cut);
    EXPECT_FALSE(FLEncrypt::desDecrypt(QString::fromLatin1(cut->toBase64()), "12345678"))
        << plain.toHex().constData();
  }
}

// The Base64 of a ciphertext is read as Qt's strict decoding reads the
// text's Latin-1: the same texts decrypt, to the same plain text.
TEST(FLEncrypt, CiphertextIsReadAsQtsStrictBase64) {
  const QString key = "12345678";
  const auto reference = [&](const QString& text) -> std::optional<QString> {
    const auto decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.size() % 4 != 0) return std::nullopt;
    const auto plain = FLEncrypt::desDecryptBytes(*decoded, key.toUtf8());
    if (!plain) return std::nullopt;
    return QString::fromUtf8(*plain);
  };
  const QString texts[] = {
      "ltACiHjVjIn+uVm31GQvyw==",                             // "12345678"
      "uhbGoCVxJa8=",                                         // "hello"
      "uhbGoCVxJa9=",                                         // the same with other unused low bits
      "uhbGoCVxJa8A",                                         // no padding where it belongs
      "uhbGoCVxJ=8=",                                         // "=" inside
      "uhbGoCVx=a8=",                                         // "=" inside
      "ltACiHjVjIn+uVm31GQvy===",                             // three "="
      "ltACiHjVjIn+uVm31GQvyw=A",                             // a digit after "="
      "ltACiHjVjIn-uVm31GQvyw==",                             // URL alphabet
      "ltACiHjVjIn_uVm31GQvyw==",                             // URL alphabet
      "ltACiHjVjIn+uVm31GQv w==",                             // a space
      "ltACiHjVjIn+uVm31GQv\nw==",                            // a line break
      QString("ltACiHjVjIn+uVm31GQv") + QChar(0xE9) + "w==",  // Latin-1 beyond ASCII
      QString("ltACiHjVjIn+uVm31GQv") + QChar(0x4E2D) + "w==",  // beyond Latin-1
      QString("ltACiHjVjIn+uVm31GQv") + QChar(0x0177) + "w==",  // 0x77 ("w") + 0x100
      "ltACiHjVjIn+uVm31GQvyw",                                 // length not a multiple of 4
      "====",
      "AAAAAAAAAAA=",  // a whole block that does not decrypt
  };
  for (const QString& text : texts) {
    EXPECT_EQ(FLEncrypt::desDecrypt(text, key), reference(text)) << text.toStdString();
    EXPECT_EQ(FLEncrypt::desDecryptText(text, key.toUtf8()), reference(text)) << text.toStdString();
  }
  EXPECT_EQ(FLEncrypt::desDecrypt("uhbGoCVxJa9=", key), QString("hello"));
  // Longer than the buffers kept on the stack.
  const QString longText = QString(3000, QChar(0x4E2D));
  const auto cipher = FLEncrypt::desEncryptAnyLength(longText.toUtf8(), key.toUtf8());
  ASSERT_TRUE(cipher);
  EXPECT_EQ(FLEncrypt::desDecryptText(QString::fromLatin1(cipher->toBase64()), key.toUtf8()),
            longText);
}

TEST(FLEncrypt, Md5IsLowerCaseHexUpToTheFirstZero) {
  EXPECT_EQ(FLEncrypt::getMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(FLEncrypt::getMD5("ABC"), "902fbdd2b1df0c4f70b4a5d23525e932");
  EXPECT_EQ(FLEncrypt::getMD5(QString("abc") + QChar(0) + "def"), FLEncrypt::getMD5("abc"));
}

TEST(FLEncrypt, TokenOverAbsentEmptyAndRealSign) {
  // Expected: MD5(sign + key + value) read at the positions, computed apart.
  const FLEncrypt::TokenPositions positions{10, 29, 24, 23, 21, 5, 1, 31};
  const QString key = QString(64, 'k') + QString(64, 'K');
  const QString value = "uhbGoCVxJa8=";
  EXPECT_EQ(FLEncrypt::createToken(std::nullopt, value, key, positions), "f892f004");
  EXPECT_EQ(FLEncrypt::createToken(QString(""), value, key, positions), "2600a746");
  EXPECT_EQ(FLEncrypt::createToken(QString("sign-abc"), value, key, positions), "3226e94f");
}

TEST(FLEncrypt, LegacyProviderStaysOutOfTheDefaultContext) {
  ASSERT_TRUE(FLEncrypt::desEncrypt("hello", "12345678"));
  EVP_CIPHER* des = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
  EXPECT_EQ(des, nullptr) << "single DES must not be available process-wide";
  EVP_CIPHER_free(des);
  EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
  EXPECT_NE(aes, nullptr);
  EVP_CIPHER_free(aes);
}
