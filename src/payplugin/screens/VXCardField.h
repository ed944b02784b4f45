#pragma once

#include <QString>

#include "platform/ui/TextField.h"

class Button;
class Label;

// Fields that hold card data (card number, ID number, CVN2, validity date,
// pay password, SMS code): digits only with a length, secure entry where
// asked, no copy or cut out of them, and wiped when their screen goes.
namespace VXCardField {

struct Spec {
  QString placeholder;
  int maxLength = -1;
  bool secure = false;
};

// A white row of `frame` with `title` at its left and `field` filling the rest.
View* row(const QRectF& frame, const QString& title, TextField* field);
// The green next button (corner radius 5, border width 1).
Button* nextButton(const QRectF& frame, const QString& title);
// The framed SMS code field with its resend button to the right, in `parent`.
struct CodeRow {
  View* frame = nullptr;  // viewVerify
  TextField* field = nullptr;
  Button* button = nullptr;
};
CodeRow codeRow(View* parent, double y, double width);
// A grey multi-line tip.
Label* tipLabel(const QRectF& frame);
// A number field by `spec`, guarded as a card field (VXCardFieldGuard).
TextField* make(const QRectF& frame, const Spec& spec);

}  // namespace VXCardField
