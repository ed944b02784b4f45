/*
 * Turns loosely typed reply values into integers and text, with text using BaseModel's own
 * conversion.
 */
#include "api/WalletValues.h"

#include "core/model/BaseModel.h"

qint64 WalletValues::intValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
      return value.toLongLong();
    case QMetaType::QString: {
      const QString t = value.toString().trimmed();
      qsizetype i = 0;
      if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
      const qsizetype start = i;
      while (i < t.size() && t[i].isDigit())
        ++i;
      // With no digit after the optional sign, as in "-" or "x1", the result is 0; " -7px" is
      // trimmed, the scan stops at index 2, and "-7" gives -7.
      if (i == start) return 0;
      return t.left(i).toLongLong();
    }
    default:
      return 0;
  }
}

QString WalletValues::text(const QVariant& value) {
  return BaseModel::textOf(value);
}
