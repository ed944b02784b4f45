/*
 * Creates a Button with the given frame, corner radius, background colour, font, title and title
 * colour set on it, and returns it unplaced.
 */
#include "core/ui/UIButtonColorButton.h"

#include "platform/ui/Button.h"

Button* UIButtonColorButton::buttonWith(const QRectF& frame, double radius, const QColor& color,
                                        const QString& title, const QColor& titleColor,
                                        const QFont& font) {
  auto* button = new Button(frame);
  button->setCornerRadius(radius);
  button->setBackgroundColor(color);
  button->setFont(font);
  button->setTitle(title);
  button->setTitleColor(titleColor);
  return button;
}
