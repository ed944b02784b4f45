#pragma once

#include <QByteArray>
#include <QString>

// Signs order strings with the deployment's RSA private key:
// RSASSA-PKCS1-v1_5 with SHA-1 (the payment app's "RSA" sign type), one line
// of Base64, percent-escaped for the signed string.
//
// The key is a PKCS#8 private key, as a PEM file or as its Base64 on one line,
// in the file the settings name ([alipay] key_file). It is read into memory
// for each signing, checked, used and wiped; it is never logged or written.
class AliOrderSigner {
 public:
  // The key file named by the settings.
  static QString keyFilePath();

  // The escaped signature of `text`, or a null string when the key is missing,
  // unreadable or fails its check (the reason, without key material, in `error`).
  static QString sign(const QString& text, QString* error = nullptr);
  // The same with the key's bytes given (PEM or one-line Base64 of PKCS#8).
  static QString signWithKey(const QString& text, const QByteArray& keyBytes,
                             QString* error = nullptr);

  // Percent-escapes Base64 text, "!*'();:@&=+$,/?%#[]" included.
  static QString escape(const QByteArray& base64);
};
