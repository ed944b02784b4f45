/*
 * Filters an edit by comparing the text before and after it: the common prefix and suffix stay as
 * they were, and only the changed middle goes through the keyboard kind's character filter and is
 * then cut so the whole text fits the maximum length. The returned cursor sits just after the kept
 * middle. Every cut backs off rather than split a surrogate pair, so a character made of two units
 * is kept whole or dropped whole.
 */
#include "platform/ui/TextInput.h"

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The first `count` units of `text`, one less when that would split a pair.
QString leftWhole(const QString& text, int count) {
  if (count <= 0) return QString();
  if (count >= text.size()) return text;
  // Example: "ab" followed by one emoji (two units) with count 3 would end on the high surrogate,
  // so count drops to 2 and the emoji is dropped whole.
  if (text.at(count - 1).isHighSurrogate() && text.at(count).isLowSurrogate()) --count;
  return text.left(count);
}

QString filterChars(const QString& inserted, KeyboardType type, bool dotTaken) {
  if (type == KeyboardType::Default) return inserted;
  QString out;
  out.reserve(inserted.size());
  for (QChar c : inserted) {
    switch (type) {
      case KeyboardType::Number:
        if (isAsciiDigit(c)) out += c;
        break;
      case KeyboardType::Phone:
        if (isAsciiDigit(c) || c == QLatin1Char('+')) out += c;
        break;
      case KeyboardType::Decimal:
        if (isAsciiDigit(c)) {
          out += c;
        } else if (c == QLatin1Char('.') && !dotTaken) {
          out += c;
          dotTaken = true;
        }
        break;
      case KeyboardType::Email:
        if (!c.isSpace()) out += c;
        break;
      case KeyboardType::Default:
        break;
    }
  }
  return out;
}

}  // namespace

namespace TextInput {

Result filterEdit(const QString& before, const QString& after, KeyboardType type, int maxLength) {
  // The changed part of `after`: what lies between the longest common prefix
  // and suffix, never starting or ending inside a surrogate pair.
  const int shorter = int(std::min(before.size(), after.size()));
  int prefix = 0;
  while (prefix < shorter && before.at(prefix) == after.at(prefix))
    ++prefix;
  // Backs off so the changed part never starts on a low surrogate, which keeps the pair in the
  // same part.
  if (prefix > 0 && prefix < after.size() && after.at(prefix).isLowSurrogate()) --prefix;
  int suffix = 0;
  // Bounded by shorter - prefix so prefix and suffix never overlap; e.g. "aa" to "aaa" gives
  // prefix 2, suffix 0 and inserted "a".
  while (suffix < shorter - prefix &&
         before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
    ++suffix;
  if (suffix > 0 && suffix < after.size() - prefix &&
      after.at(after.size() - suffix).isLowSurrogate())
    --suffix;

  const QString head = after.left(prefix);
  const QString tail = after.right(suffix);
  const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
  const bool dotTaken = head.contains(QLatin1Char('.')) || tail.contains(QLatin1Char('.'));
  QString kept = filterChars(inserted, type, dotTaken);
  // Only the inserted part is cut; when head and tail alone already reach the limit, the budget is
  // 0 or below and nothing inserted is kept, but head and tail remain.
  if (maxLength >= 0) kept = leftWhole(kept, maxLength - int(head.size() + tail.size()));
  return Result{head + kept + tail, int(head.size() + kept.size())};
}

QString truncated(const QString& text, int maxLength) {
  return maxLength < 0 ? text : leftWhole(text, maxLength);
}

}  // namespace TextInput
