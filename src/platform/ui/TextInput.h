#pragma once

#include <QString>

// What a text field accepts, like the phone's keyboard kinds: Number takes
// digits, Phone digits and '+', Decimal digits and one '.', Email anything but
// white space, Default anything.
enum class KeyboardType { Default, Number, Phone, Decimal, Email };

// Filtering of edits. An edit is seen as the text before and after it: the
// part that changed (typed, pasted, dropped or set) is filtered by the
// keyboard kind and cut to the maximum length; the rest stays as it was.
namespace TextInput {

struct Result {
  QString text;
  int cursor = 0;  // just after what was inserted
};

// `maxLength` < 0 means no limit. Lengths count UTF-16 units, as Qt does, but
// a cut never splits a surrogate pair (an emoji is kept whole or dropped).
Result filterEdit(const QString& before, const QString& after, KeyboardType type, int maxLength);

// The text cut to `maxLength` (same rules); unchanged when it fits or there is no limit.
QString truncated(const QString& text, int maxLength);

}  // namespace TextInput
