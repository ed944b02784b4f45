/*
 * Hashes text with MD5 as upper-case hex. UTF-8 encodes only U+0000 as a zero byte, so cutting at
 * the first zero byte ends the input at the string's first NUL character: "ab\0cd" hashes as "ab".
 */
#include "payplugin/gateway/VXMD5Hash.h"

#include <QCryptographicHash>

namespace VXMD5Hash {

QString md5(const QString& text) {
  QByteArray bytes = text.toUtf8();
  const qsizetype nul = bytes.indexOf('\0');
  if (nul >= 0) bytes.truncate(nul);
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())
      .toUpper();
}

}  // namespace VXMD5Hash
