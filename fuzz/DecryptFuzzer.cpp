// DES and Base64 decryption of whole "data" values and of single fields.
//
// Input: one mode byte, an 8-byte DES key, then the text or bytes to decrypt.
// Besides "no crash, no sanitizer report", a value that decrypts must come
// back the same through encryption and decryption.

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzApp.h"
#include "core/net/ApiEndpoint.h"
#include "core/net/CommonAPI.h"
#include "core/net/FLEncrypt.h"

namespace {

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// A decrypted text encrypts (when short enough) to a value that decrypts back.
void roundTrip(const QString& plain, const QString& key) {
  const auto again = FLEncrypt::desEncrypt(plain, key);
  if (plain.toUtf8().size() >= FLEncrypt::kMaxCipherBytes) {
    check(!again, "over-long plain text was encrypted");
    return;
  }
  check(again.has_value(), "decrypted text does not encrypt");
  check(FLEncrypt::desDecrypt(*again, key) == plain, "round trip changed the text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzApp::init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  const int mode = data[0] % 5;
  const QByteArray keyBytes(reinterpret_cast<const char*>(data + 1), 8);
  const QString key = QString::fromLatin1(keyBytes);
  const QByteArray rest(reinterpret_cast<const char*>(data + 9), qsizetype(size - 9));

  switch (mode) {
    case 0: {  // one field: Base64 text of DES ciphertext
      const QString text = QString::fromLatin1(rest);
      if (const auto plain = FLEncrypt::desDecrypt(text, key)) {
        check(plain->toUtf8().size() <= rest.size(), "plain text longer than its ciphertext");
        roundTrip(*plain, key);
      }
      break;
    }
    case 1: {  // raw ciphertext bytes
      if (const auto plain = FLEncrypt::desDecryptBytes(rest, keyBytes)) {
        check(plain->size() < rest.size() && plain->size() >= rest.size() - 8,
              "padding removed more or less than one block");
        const auto cipher = FLEncrypt::desEncryptBytes(*plain, keyBytes);
        if (plain->size() < FLEncrypt::kMaxCipherBytes - 8)
          check(cipher && *cipher == rest, "bytes do not encrypt back to their ciphertext");
      }
      break;
    }
    case 2: {  // whole "data": Base64 DES text of UTF-8 JSON
      const auto parsed = ApiReply::decryptWholeData(QString::fromLatin1(rest), key);
      if (parsed) (void)QJsonDocument::fromVariant(*parsed).toJson();
      break;
    }
    case 3: {  // single fields of a reply's items (the reply as JSON)
      const QJsonDocument doc = QJsonDocument::fromJson(rest);
      const QVariant value = doc.toVariant();
      const QStringList fields{"advid", "imgpath", "exchangeid", "payid", "exchangecode"};
      const QVariant out = ApiReply::decryptFields(value, fields, key);
      check(out.typeId() == value.typeId(), "decryptFields changed the kind of value");
      (void)CommonAPI::desDecryptDataSource(value, fields, key);
      break;
    }
    case 4: {  // a field given as UTF-8 text (not only Latin-1)
      const QString text = QString::fromUtf8(rest);
      if (const auto plain = FLEncrypt::desDecrypt(text, key)) roundTrip(*plain, key);
      break;
    }
  }
  return 0;
}
