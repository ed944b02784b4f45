/*
 * Turns raw vCard bytes into contacts in stages. unfold() joins physical lines into logical ones,
 * and parse() splits each logical line into its name, its parameters and its raw value. text()
 * then removes quoted-printable escapes and applies the line's character set. read() walks the
 * lines as a small state machine between BEGIN:VCARD and END:VCARD and fills one Contact at a
 * time. components() and unescape() remove the backslash escapes of structured and plain values.
 */
#include "platform/VCardReader.h"

#include <QStringDecoder>

namespace VCardReader {
namespace {

struct Line {
  QByteArray name;           // upper case, without a group prefix
  QList<QByteArray> params;  // upper-cased "KEY=VALUE" or bare "VALUE"
  QByteArray value;
};

bool isQuotedPrintable(const QList<QByteArray>& params) {
  for (const QByteArray& p : params)
    if (p == "QUOTED-PRINTABLE" || p == "ENCODING=QUOTED-PRINTABLE") return true;
  return false;
}

QByteArray charsetOf(const QList<QByteArray>& params) {
  for (const QByteArray& p : params)
    if (p.startsWith("CHARSET=")) return p.mid(8);
  return "UTF-8";
}

// The physical lines joined into logical ones: a line starting with a space
// or tab continues the previous one (3.0, 4.0); a quoted-printable line
// ending in "=" continues on the next (2.1).
QList<QByteArray> unfold(const QByteArray& data) {
  QList<QByteArray> out;
  bool softBreak = false;
  for (QByteArray raw : data.split('\n')) {
    // CRLF and LF files give the same lines.
    if (raw.endsWith('\r')) raw.chop(1);
    if (softBreak && !out.isEmpty()) {
      // For example, "NOTE;ENCODING=QUOTED-PRINTABLE:ab=" followed by "cd" becomes
      // "NOTE;ENCODING=QUOTED-PRINTABLE:abcd".
      out.last().chop(1);  // the "=" of the soft break
      out.last() += raw;
    } else if (!out.isEmpty() && !raw.isEmpty() && (raw[0] == ' ' || raw[0] == '\t')) {
      // Only the single leading space or tab is dropped, so "FN:Ann Le" followed by " e" gives
      // "FN:Ann Lee".
      out.last() += raw.mid(1);
    } else {
      out << raw;
    }
    const QByteArray& last = out.last();
    // The soft break is judged on the whole logical line, so a line joined this way can itself end
    // in "=" and continue again.
    softBreak =
        last.endsWith('=') && last.toUpper().contains("QUOTED-PRINTABLE") && last.indexOf(':') >= 0;
  }
  return out;
}

Line parse(const QByteArray& text) {
  Line line;
  // The value starts at the first ':' outside double quotes.
  int colon = -1;
  bool quoted = false;
  for (int i = 0; i < text.size(); ++i) {
    // Quotes toggle, so a parameter such as LABEL="a:b" does not end the name.
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == ':' && !quoted) {
      colon = i;
      break;
    }
  }
  // A line with no colon gives an empty name, which read() ignores.
  if (colon < 0) return line;
  QList<QByteArray> head = text.left(colon).split(';');
  QByteArray name = head.takeFirst().trimmed().toUpper();
  // Drops a group prefix: "ITEM1.TEL" becomes "TEL".
  if (const int dot = name.lastIndexOf('.'); dot >= 0) name = name.mid(dot + 1);
  line.name = name;
  for (const QByteArray& p : head)
    line.params << p.trimmed().toUpper();
  // The value stays as raw bytes, neither upper-cased nor trimmed, until text() decodes it.
  line.value = text.mid(colon + 1);
  return line;
}

QByteArray decodeQuotedPrintable(const QByteArray& in) {
  QByteArray out;
  for (int i = 0; i < in.size(); ++i) {
    // Needs two characters after the '='; a '=' with fewer left, or followed by non-hex
    // characters, is copied as it is.
    if (in[i] == '=' && i + 2 < in.size()) {
      bool ok = false;
      const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
      if (ok) {
        // For example, "=C3=A9" gives the bytes 0xC3 0xA9, which text() then decodes as UTF-8.
        out += char(byte);
        i += 2;
        continue;
      }
    }
    out += in[i];
  }
  return out;
}

QString text(const Line& line) {
  const QByteArray bytes =
      isQuotedPrintable(line.params) ? decodeQuotedPrintable(line.value) : line.value;
  QStringDecoder decoder(charsetOf(line.params).constData());
  // An unknown charset name falls back to UTF-8 instead of dropping the line.
  if (!decoder.isValid()) return QString::fromUtf8(bytes);
  return decoder.decode(bytes);
}

// Splits a structured value at unescaped ';' and removes the escapes.
QStringList components(const QString& value) {
  // Starts with one empty part, so a value without ';' gives one part and "Doe;Ann;;;" gives five,
  // the last three empty.
  QStringList parts{QString()};
  for (int i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (c == '\\' && i + 1 < value.size()) {
      const QChar next = value[++i];
      // An escaped n or N becomes a newline, and any other escaped character, ';' included, is
      // kept as itself inside the current part; a lone trailing backslash is kept.
      parts.last() += (next == 'n' || next == 'N') ? QChar('\n') : next;
    } else if (c == ';') {
      parts << QString();
    } else {
      parts.last() += c;
    }
  }
  return parts;
}

QString unescape(const QString& value) {
  // Removes the escapes of a plain value but keeps its unescaped ';', so "a\,b;c" becomes "a,b;c".
  return components(value).join(';');
}

}  // namespace

Result read(const QByteArray& data) {
  Result result;
  bool inCard = false;
  Contact current;
  for (const QByteArray& raw : unfold(data)) {
    const Line line = parse(raw);
    // A BEGIN inside an open card starts a new contact and discards the unfinished one.
    if (line.name == "BEGIN" && line.value.trimmed().toUpper() == "VCARD") {
      inCard = true;
      result.isVCard = true;
      current = Contact();
    } else if (line.name == "END" && line.value.trimmed().toUpper() == "VCARD") {
      // An END without a BEGIN adds nothing, and a card whose END is missing is never added,
      // though isVCard stays true.
      if (inCard) result.contacts << current;
      inCard = false;
    } else if (inCard && line.name == "N") {
      const QStringList parts = components(text(line));
      // The family name is the first part and the given name the second; value() gives empty
      // strings when N has fewer parts.
      current.familyName = parts.value(0).trimmed();
      current.givenName = parts.value(1).trimmed();
    } else if (inCard && line.name == "FN") {
      current.fullName = unescape(text(line)).trimmed();
    } else if (inCard && line.name == "TEL") {
      QString number = unescape(text(line)).trimmed();
      // A 4.0 URI value such as "tel:123" keeps only "123".
      if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) number = number.mid(4);
      // Empty numbers are skipped; every other TEL is kept in file order, duplicates included.
      if (!number.isEmpty()) current.phones << number;
    }
  }
  return result;
}

}  // namespace VCardReader
