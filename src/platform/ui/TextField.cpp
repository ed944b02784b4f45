#include "platform/ui/TextField.h"

#include <QLineEdit>

#include "platform/ui/Label.h"

TextField::TextField(const QRectF& frame) : View(frame), m_edit(new QLineEdit(this)) {
  m_edit->setFrame(false);
  m_edit->setFont(Fonts::system(15));
  m_edit->setStyleSheet("background: transparent; border: none;");
  m_edit->setGeometry(rect());
  connect(m_edit, &QLineEdit::returnPressed, this, [this] {
    if (shouldReturn) shouldReturn(this);
  });
  connect(m_edit, &QLineEdit::textChanged, this, [this] {
    if (textChanged) textChanged(this);
  });
}

QString TextField::text() const {
  return m_edit->text();
}
void TextField::setText(const QString& text) {
  m_edit->setText(text);
}
void TextField::setPlaceholder(const QString& placeholder) {
  m_edit->setPlaceholderText(placeholder);
}
void TextField::setFont(const QFont& font) {
  m_edit->setFont(font);
}
void TextField::setTextColor(const QColor& color) {
  QPalette p = m_edit->palette();
  p.setColor(QPalette::Text, color);
  m_edit->setPalette(p);
}
void TextField::setSecureTextEntry(bool secure) {
  m_edit->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}
void TextField::becomeFirstResponder() {
  m_edit->setFocus();
}
void TextField::resignFirstResponder() {
  m_edit->clearFocus();
}
bool TextField::isFirstResponder() const {
  return m_edit->hasFocus();
}
void TextField::layoutSubviews() {
  m_edit->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
}
