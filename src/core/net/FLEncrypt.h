#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The request cipher shared with the server: single DES (ECB, PKCS#7) over
// UTF-8 written as standard Base64, lower-case hex MD5, and the 8-character
// request token.
//
// A sign may be absent (std::nullopt): the token then mixes in the text
// "(null)", which differs from the empty sign. Nothing here logs a key, a
// token, a sign or a plain text.
class FLEncrypt {
 public:
  // The DES output may not exceed this many bytes, so plain texts of 1024
  // UTF-8 bytes or more cannot be encrypted.
  static constexpr int kMaxCipherBytes = 1024;

  using TokenPositions = std::array<int, 8>;

  // 32 lower-case hex digits of the MD5 of the text's UTF-8 bytes, up to the
  // first zero byte.
  static QString getMD5(const QString& text);

  // 8 digest characters at the token positions (ServerSettings) of
  // MD5(sign + tokenKey + value).
  static QString createToken(const std::optional<QString>& sign, const QString& value,
                             const QString& tokenKey);
  static QString createToken(const std::optional<QString>& sign, const QString& value,
                             const QString& tokenKey, const TokenPositions& positions);
  // The same token from the sign and the token key joined ("(null)" for an
  // absent sign) and a value of ASCII bytes (joined Base64 ciphertexts).
  static QString tokenOf(const QString& signAndKey, QByteArrayView asciiValue,
                         const TokenPositions& positions);

  // Base64 of the ciphertext, or nullopt (logged as "DES加密失败") when the
  // text is too long or the key has fewer than 8 bytes.
  static std::optional<QString> desEncrypt(const QString& text, const QString& key);
  // A null QString gives the empty string; text that is not Base64 DES
  // ciphertext under the key (or not UTF-8 once decrypted) gives nullopt.
  static std::optional<QString> desDecrypt(const QString& base64, const QString& key);

  // Loads the cipher (OpenSSL's legacy provider and its configuration, a
  // one-time cost of some milliseconds) on a worker thread, so that it is
  // ready by the time the first request is encoded (ServerSettings::load()
  // starts it). Any call that needs the cipher first simply waits for it to be
  // loaded.
  static void prepareInBackground();

  // desDecrypt() for a key given as its UTF-8 bytes, without copies of the
  // text on the way: the Base64 is read from the UTF-16 text itself and the
  // ciphertext and plain bytes stay in buffers on the stack (up to a size).
  static std::optional<QString> desDecryptText(QStringView base64, QByteArrayView key);

  // Room for the Base64 of the longest ciphertext (and a zero byte).
  static constexpr int kMaxCipherTextChars = (kMaxCipherBytes + 2) / 3 * 4 + 1;
  // The Base64 of the DES of `plain` under `key` (its UTF-8 bytes) written to
  // `out`, which has room for kMaxCipherTextChars; its length, or nothing
  // where desEncryptBytes() gives nothing (not logged).
  static std::optional<int> desEncryptBase64Into(QByteArrayView plain, QByteArrayView key,
                                                 char* out);
  // tokenOf()'s characters (lower-case hex digits) for the UTF-8 bytes of the
  // sign and the token key joined, written to `out`; how many (8, fewer only
  // for positions outside the digest).
  static int tokenCharsInto(QByteArrayView signAndKey, QByteArrayView asciiValue,
                            const TokenPositions& positions, char* out);

  // The raw byte operations behind the two above (no Base64).
  static std::optional<QByteArray> desEncryptBytes(const QByteArray& plain, const QByteArray& key);
  static std::optional<QByteArray> desDecryptBytes(const QByteArray& cipher, const QByteArray& key);
  // Encryption without the request values' length limit, for a whole reply
  // (the sandbox's); nothing only when the key has fewer than 8 bytes.
  static std::optional<QByteArray> desEncryptAnyLength(const QByteArray& plain,
                                                       const QByteArray& key);
};
