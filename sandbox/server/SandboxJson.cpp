/*
 * Serialises a reply body to compact JSON by walking the QVariant tree directly. writeValue()
 * dispatches on the stored type: maps and lists recurse, and texts go through writeString(), which
 * turns UTF-16 into UTF-8 with JSON escapes. Any other type goes through Qt's own conversion
 * inside a one-element array whose brackets are then cut away. sandboxJson() passes bodies that
 * are neither maps nor lists straight to QJsonDocument.
 */
#include "server/SandboxJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>

namespace {

// v must lie in 0..15; the result is a lower-case hex digit.
char hexDigit(uint v) {
  return char(v < 10 ? '0' + v : 'a' + v - 10);
}

void writeEscapedUnit(QByteArray& out, char16_t unit) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4)
    out += hexDigit((unit >> shift) & 0xf);
}

// A text as Qt writes it: the JSON escapes below 0x20 and for '"' and '\',
// UTF-8 for the rest, a lone surrogate as a \u escape.
void writeString(QByteArray& out, const QString& text) {
  out += '"';
  const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
  const char16_t* const end = p + text.size();
  while (p != end) {
    const char16_t u = *p++;
    if (u < 0x80) {
      // Printable ASCII other than the quote and the backslash is copied as it is; every other
      // unit below 0x80 is escaped.
      if (u >= 0x20 && u != '"' && u != '\\') {
        out += char(u);
        continue;
      }
      out += '\\';
      switch (u) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case 0x8:
          out += 'b';
          break;
        case 0xc:
          out += 'f';
          break;
        case 0xa:
          out += 'n';
          break;
        case 0xd:
          out += 'r';
          break;
        case 0x9:
          out += 't';
          break;
        default:
          out += "u00";
          out += hexDigit(u >> 4);
          out += hexDigit(u & 0xf);
      }
    } else if (u < 0x800) {
      out += char(0xc0 | (u >> 6));
      out += char(0x80 | (u & 0x3f));
    } else if (u < 0xd800 || u > 0xdfff) {
      out += char(0xe0 | (u >> 12));
      out += char(0x80 | ((u >> 6) & 0x3f));
      out += char(0x80 | (u & 0x3f));
    } else if (u < 0xdc00 && p != end && *p >= 0xdc00 && *p <= 0xdfff) {
      const char32_t c = 0x10000 + ((char32_t(u) - 0xd800) << 10) + (char32_t(*p++) - 0xdc00);
      out += char(0xf0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3f));
      out += char(0x80 | ((c >> 6) & 0x3f));
      out += char(0x80 | (c & 0x3f));
    } else {
      writeEscapedUnit(out, u);
    }
  }
  out += '"';
}

void writeValue(QByteArray& out, const QVariant& value);

void writeMap(QByteArray& out, const QVariantMap& map) {
  out += '{';
  bool first = true;
  // QVariantMap iterates its keys in sorted order, so objects come out with sorted keys.
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    if (!first) out += ',';
    first = false;
    writeString(out, it.key());
    out += ':';
    writeValue(out, it.value());
  }
  out += '}';
}

void writeValue(QByteArray& out, const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      out += "null";
      return;
    case QMetaType::Bool:
      out += value.toBool() ? "true" : "false";
      return;
    // These three integer types are written through toLongLong(); an unsigned 64-bit value falls
    // to the default branch.
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
      out += QByteArray::number(value.toLongLong());
      return;
    case QMetaType::QString:
      // typeId() has already confirmed the stored type, so the value is read in place rather than
      // converted.
      writeString(out, *static_cast<const QString*>(value.constData()));
      return;
    case QMetaType::QVariantMap:
      writeMap(out, *static_cast<const QVariantMap*>(value.constData()));
      return;
    case QMetaType::QVariantList: {
      out += '[';
      bool first = true;
      for (const QVariant& item : *static_cast<const QVariantList*>(value.constData())) {
        if (!first) out += ',';
        first = false;
        writeValue(out, item);
      }
      out += ']';
      return;
    }
    case QMetaType::QStringList: {
      out += '[';
      bool first = true;
      for (const QString& item : *static_cast<const QStringList*>(value.constData())) {
        if (!first) out += ',';
        first = false;
        writeString(out, item);
      }
      out += ']';
      return;
    }
    default: {
      // Anything else (doubles, hashes, JSON values...) as Qt converts it.
      const QByteArray one =
          QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
      // Removes the "[" and "]" of the compact array, leaving the value's own text; for example,
      // 1.5 becomes "[1.5]" and then 1.5.
      out += QByteArrayView(one).sliced(1, one.size() - 2);
    }
  }
}

}  // namespace

QByteArray sandboxJson(const QVariant& body) {
  // Only a map or a list is walked here; any other body gets exactly Qt's output.
  if (body.typeId() != QMetaType::QVariantMap && body.typeId() != QMetaType::QVariantList &&
      body.typeId() != QMetaType::QStringList)
    return QJsonDocument::fromVariant(body).toJson(QJsonDocument::Compact);
  QByteArray out;
  // The reserve only saves early reallocations; the output can grow past it.
  out.reserve(256);
  writeValue(out, body);
  return out;
}
