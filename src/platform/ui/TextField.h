#pragma once

#include <functional>

#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"

class QLineEdit;
class TextFieldFilter;

// A one-line text input (Qt's line edit inside a view). Every change of the
// text, typed, pasted or set, goes through the keyboard kind's filter and the
// maximum length (see TextInput.h).
class TextField : public View {
  Q_OBJECT
 public:
  explicit TextField(const QRectF& frame = QRectF());

  QString text() const;
  void setText(const QString& text);
  void setPlaceholder(const QString& placeholder);
  void setFont(const QFont& font);
  void setTextColor(const QColor& color);
  // Password entry: the text shows as dots and cannot be copied out.
  void setSecureTextEntry(bool secure);
  bool isSecureTextEntry() const;
  // Filters what later changes bring in, and the text already there.
  void setKeyboardType(KeyboardType type);
  KeyboardType keyboardType() const { return m_type; }
  // At most `length` characters (UTF-16 units); < 0 for no limit. A longer
  // text is cut.
  void setMaxLength(int length);
  int maxLength() const { return m_maxLength; }
  void becomeFirstResponder();
  void resignFirstResponder();
  bool isFirstResponder() const;
  QLineEdit* lineEdit() const { return m_edit; }

  // The return-key action: called on Return or Enter. Its answer is the
  // delegate's; the field does nothing more either way.
  std::function<bool(TextField*)> shouldReturn;
  // Called after each change of the text (once, with the filtered text).
  std::function<void(TextField*)> textChanged;
  // Called after every backward delete (Backspace), also one that found
  // nothing to delete, once the deletion has happened.
  std::function<void(TextField*)> didDeleteBackward;
  // A backward delete as the Backspace key does it, then didDeleteBackward.
  void deleteBackward();

  bool wantsNativeInput() const override { return true; }

 protected:
  void layoutSubviews() override;

 private:
  void refilter();

  QLineEdit* m_edit;
  TextFieldFilter* m_filter;
  KeyboardType m_type = KeyboardType::Default;
  int m_maxLength = -1;
  QString m_reported;
};
