/*
 * Builds the widgets the card screens share: labelled white rows around a field, the green next
 * button, the SMS code row and grey tips. Every field created by make gets the number keypad and a
 * length limit, and is passed to VXCardFieldGuard::protect, so codeRow's field is guarded the same
 * way. The builders only lay out and style. Callers attach actions and place the returned views,
 * except codeRow, which adds its parts to the given parent itself.
 */
#include "payplugin/screens/VXCardField.h"

#include "payplugin/screens/VXCardFieldGuard.h"
#include "payplugin/screens/VXColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace st {
constexpr double kFont = 15;
constexpr double kMargin = 15;
constexpr double kTitleWidth = 80;
constexpr double kCodeHeight = 40;
constexpr double kCodeButtonWidth = 110;
constexpr double kGap = 10;
constexpr double kTipFont = 13;
constexpr int kSmsCodeLength = 6;
}  // namespace st

namespace VXCardField {

View* row(const QRectF& frame, const QString& title, TextField* field) {
  auto* row = new View(frame);
  row->setBackgroundColor(Qt::white);
  auto* label = new Label(QRectF(st::kMargin, 0, st::kTitleWidth, frame.height()));
  label->setFont(Fonts::system(st::kFont));
  label->setTextColor(VXColors::messageGray());
  label->setText(title);
  row->addSubview(label);
  // The field starts after the 15-point margin and the 80-point title, so a 320-wide row gives it
  // x 95 and width 210.
  const double x = st::kMargin + st::kTitleWidth;
  field->setFrame(QRectF(x, 0, frame.width() - x - st::kMargin, frame.height()));
  row->addSubview(field);
  return row;
}

Button* nextButton(const QRectF& frame, const QString& title) {
  auto* button = new Button(frame);
  button->setTitle(title);
  button->setTitleColor(Qt::white);
  // When disabled, the title is translucent white on the same green background.
  button->setTitleColor(QColor(255, 255, 255, 150), Button::Disabled);
  button->setBackgroundColor(VXColors::finishedGreen());
  button->setCornerRadius(5);
  button->setBorderWidth(1);
  button->setBorderColor(VXColors::finishedGreen());
  return button;
}

CodeRow codeRow(View* parent, double y, double width) {
  CodeRow r;
  // With a width of 320, the frame is 320-30-110-10 = 170 wide and ends at x 185. The button
  // starts at 320-15-110 = 195, which leaves the 10-point gap. The field inside is inset 10 on
  // each side, giving it a width of 150.
  const double frameWidth = width - 2 * st::kMargin - st::kCodeButtonWidth - st::kGap;
  r.frame = new View(QRectF(st::kMargin, y, frameWidth, st::kCodeHeight));
  r.frame->setBackgroundColor(Qt::white);
  r.frame->setCornerRadius(4);
  r.frame->setBorderWidth(1);
  r.frame->setBorderColor(VXColors::fieldBorder());
  parent->addSubview(r.frame);
  // Six digits, shown in plain text rather than secure entry.
  r.field = make(QRectF(st::kGap, 0, frameWidth - 2 * st::kGap, st::kCodeHeight),
                 {QStringLiteral("请输入短信验证码"), st::kSmsCodeLength, false});
  r.frame->addSubview(r.field);
  r.button = new Button(
      QRectF(width - st::kMargin - st::kCodeButtonWidth, y, st::kCodeButtonWidth, st::kCodeHeight));
  r.button->setFont(Fonts::system(14));
  r.button->setTitleColor(Qt::white);
  r.button->setBackgroundColor(VXColors::processingBlue());
  r.button->setCornerRadius(4);
  parent->addSubview(r.button);
  return r;
}

Label* tipLabel(const QRectF& frame) {
  auto* tip = new Label(frame);
  tip->setFont(Fonts::system(st::kTipFont));
  tip->setTextColor(VXColors::messageGray());
  tip->setNumberOfLines(0);
  return tip;
}

TextField* make(const QRectF& frame, const Spec& spec) {
  auto* field = new TextField(frame);
  field->setFont(Fonts::system(st::kFont));
  field->setPlaceholder(spec.placeholder);
  // The keypad is always numeric; Spec only chooses the placeholder, the length and secure entry.
  field->setKeyboardType(KeyboardType::Number);
  field->setMaxLength(spec.maxLength);
  field->setSecureTextEntry(spec.secure);
  // Applied last; it turns off the context menu and dragging, and installs a filter that eats the
  // copy and cut keys and mouse selection.
  VXCardFieldGuard::protect(field);
  return field;
}

}  // namespace VXCardField
