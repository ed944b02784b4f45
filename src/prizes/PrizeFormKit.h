#pragma once

#include <QRectF>
#include <QString>

#include "platform/ui/Image.h"

class ImageView;
class TextField;
class View;

// The text fields of the prize forms (mail address, bank transfer, shop code,
// sale price): a field with a line under it that lights up once it has text.
namespace PrizeFormKit {

// The underline: the lit line, or the grey one.
Image lineImage(bool lit);

struct UnderlinedField {
  TextField* field = nullptr;
  ImageView* line = nullptr;
};
// A field at `frame` in the system font of 15 that gives up the keyboard on
// return, and its 2-point line just below it; both added to `parent`.
UnderlinedField underlinedField(View* parent, const QRectF& frame, const QString& placeholder,
                                bool lit);

}  // namespace PrizeFormKit
