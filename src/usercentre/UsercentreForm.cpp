#include "usercentre/UsercentreForm.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace {
namespace st {
constexpr double kFieldInset = 12;
constexpr double kFieldFont = 15;
constexpr double kButtonFont = 17;
}  // namespace st

// The image stretched from its centre: everything but the middle point keeps its size.
Image stretchedFromCentre(const Image& image) {
  const QSizeF size = image.size();
  const double v = std::max(0.0, size.height() / 2 - 1);
  const double h = std::max(0.0, size.width() / 2 - 1);
  return image.resizableImageWithCapInsets(EdgeInsets{v, h, v, h});
}
}  // namespace

namespace UsercentreForm {

Field addField(View* parent, const QRectF& frame, const QString& backgroundImage,
               const QString& placeholder, KeyboardType type, bool secure) {
  Field f;
  f.background = new ImageView(frame);
  f.background->setImage(stretchedFromCentre(Image::named(backgroundImage)));
  parent->addSubview(f.background);
  f.text = new TextField(frame.adjusted(st::kFieldInset, 0, -st::kFieldInset, 0));
  f.text->setFont(Fonts::system(st::kFieldFont));
  f.text->setPlaceholder(placeholder);
  f.text->setKeyboardType(type);
  f.text->setSecureTextEntry(secure);
  f.text->shouldReturn = [](TextField* field) {
    field->resignFirstResponder();
    return true;
  };
  parent->addSubview(f.text);
  return f;
}

Button* addSubmitButton(View* parent, const QRectF& frame, const QString& title) {
  auto* button = new Button(frame);
  button->setBackgroundImage(stretchedFromCentre(Image::named("login_btn_r")));
  button->setTitle(title);
  button->setTitleColor(Qt::white);
  button->setFont(Fonts::system(st::kButtonFont));
  button->setEnabled(false);
  parent->addSubview(button);
  return button;
}

void alert(const QString& msg, FLAlertViewCallback callBack) {
  FLAlertView::showAlertTitle(kAlertTitle, msg, {kAlertButton}, std::move(callBack));
}

void hideKeyboard(const QList<TextField*>& fields) {
  for (TextField* field : fields)
    if (field && field->isFirstResponder()) field->resignFirstResponder();
}

bool allFilled(const QList<TextField*>& fields) {
  for (TextField* field : fields)
    if (!field || field->text().isEmpty()) return false;
  return true;
}

}  // namespace UsercentreForm
