/*
 * Builds the shared pieces of the user-centre forms and offers small helpers the screens call.
 * Fields and buttons use background images stretched from their centre. Submit buttons start
 * disabled, so each screen enables them when its input allows. The clause row returns its agree
 * button, so the caller can change its image. alert, hideKeyboard and allFilled work on views the
 * caller passes in.
 */
#include "usercentre/UsercentreForm.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "usercentre/ClauseViewController.h"

namespace {
namespace st {
constexpr double kFieldInset = 12;
constexpr double kFieldFont = 15;
constexpr double kButtonFont = 17;
constexpr double kAgreeSize = 24;
constexpr double kAgreeTextWidth = 92;
constexpr double kClauseLinkWidth = 72;
constexpr double kClauseFont = 12;
}  // namespace st

// The image stretched from its centre: both halves keep their size.
Image stretchedFromCentre(const Image& image) {
  // The cap insets are half the image's size on each side. For a 40 × 20 image they are 10 at top
  // and bottom and 20 at left and right, so only the centre line stretches.
  const QSizeF size = image.size();
  const double v = size.height() / 2;
  const double h = size.width() / 2;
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
  // The text sits 12 points inside the background on the left and right, and keeps its full
  // height.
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
  // Callers enable the button themselves, for example once allFilled reports every field
  // non-empty.
  button->setEnabled(false);
  parent->addSubview(button);
  return button;
}

void alert(const QString& msg, FLAlertViewCallback callBack) {
  FLAlertView::showAlertTitle(kAlertTitle, msg, {FLAlertView::kOk}, std::move(callBack));
}

void hideKeyboard(const QList<TextField*>& fields) {
  // Null entries are skipped, and only the field that currently has focus is resigned.
  for (TextField* field : fields)
    if (field && field->isFirstResponder()) field->resignFirstResponder();
}

bool allFilled(const QList<TextField*>& fields) {
  for (TextField* field : fields)
    if (!field || field->text().isEmpty()) return false;
  return true;
}

Button* addClauseRow(View* parent, const QRectF& frame, std::function<void()> agreeTapped,
                     std::function<void(int type)> clauseTapped) {
  auto* row = new View(frame);
  parent->addSubview(row);
  auto* agree = new Button(QRectF(0, 0, st::kAgreeSize, st::kAgreeSize));
  agree->setImage(Image::named("login_clause_yes"));
  agree->addAction([agreeTapped](Button*) { agreeTapped(); });
  row->addSubview(agree);
  // The label starts 4 points after the 24-point agree button, so the first link begins at x = 24
  // + 4 + 92 = 120 and the second at 192.
  auto* agreeText = new Label(QRectF(st::kAgreeSize + 4, 0, st::kAgreeTextWidth, frame.height()));
  agreeText->setFont(Fonts::system(st::kClauseFont));
  agreeText->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  agreeText->setText(QStringLiteral("我已阅读并同意"));
  row->addSubview(agreeText);
  double x = st::kAgreeSize + 4 + st::kAgreeTextWidth;
  for (int type : {ClauseViewController::kUserAgreement, ClauseViewController::kPrivacyPolicy}) {
    auto* link = new Button(QRectF(x, 0, st::kClauseLinkWidth, frame.height()));
    link->setFont(Fonts::system(st::kClauseFont));
    link->setTitle(type == ClauseViewController::kUserAgreement ? QStringLiteral("《用户协议》")
                                                                : QStringLiteral("《隐私政策》"));
    link->setTitleColor(UIColorHexBinary::defineRedColor());
    // Each link captures its own type, so a tap reports the agreement or the policy that link
    // stands for.
    link->addAction([clauseTapped, type](Button*) { clauseTapped(type); });
    row->addSubview(link);
    x += st::kClauseLinkWidth;
  }
  // The agree button is returned so the caller can change its image when agreeTapped runs.
  return agree;
}

}  // namespace UsercentreForm
