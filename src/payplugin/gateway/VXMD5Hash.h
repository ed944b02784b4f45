#pragma once

#include <QString>

// MD5 of a string's UTF-8 bytes up to its first NUL, as 32 upper-case
// hexadecimal digits.
namespace VXMD5Hash {
QString md5(const QString& text);
}
