/*
 * Builds the underlined text fields used by the prize forms. Each is a field that gives up the
 * keyboard on return, with a stretchable line image just beneath it, lit or grey.
 */
#include "prizes/PrizeFormKit.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace PrizeFormKit {

namespace {
constexpr double kLineCap = 50;
}  // namespace

Image lineImage(bool lit) {
  // Cap insets of 50 on the left and right keep the line's ends unscaled while only its middle
  // stretches to the field's width.
  return Image::named(lit ? QStringLiteral("jcxq_0009_j") : QStringLiteral("jcxq_0009_j_h"))
      .resizableImageWithCapInsets(EdgeInsets{0, kLineCap, 0, kLineCap});
}

UnderlinedField underlinedField(View* parent, const QRectF& frame, const QString& placeholder,
                                bool lit) {
  UnderlinedField u;
  u.field = new TextField(frame);
  u.field->setPlaceholder(placeholder);
  u.field->setFont(Fonts::system(15));
  u.field->shouldReturn = [](TextField* f) {
    f->resignFirstResponder();
    return true;
  };
  parent->addSubview(u.field);
  // The 2-point line starts at the field's bottom edge and matches its width. Callers swap its
  // image through lineImage as the text changes.
  u.line = new ImageView(QRectF(frame.left(), frame.bottom(), frame.width(), 2));
  u.line->setImage(lineImage(lit));
  parent->addSubview(u.line);
  return u;
}

}  // namespace PrizeFormKit
