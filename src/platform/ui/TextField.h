#pragma once

#include <functional>

#include "platform/ui/View.h"

class QLineEdit;

// A one-line text input (Qt's line edit inside a view).
class TextField : public View {
  Q_OBJECT
 public:
  explicit TextField(const QRectF& frame = QRectF());

  QString text() const;
  void setText(const QString& text);
  void setPlaceholder(const QString& placeholder);
  void setFont(const QFont& font);
  void setTextColor(const QColor& color);
  void setSecureTextEntry(bool secure);
  void becomeFirstResponder();
  void resignFirstResponder();
  bool isFirstResponder() const;
  QLineEdit* lineEdit() const { return m_edit; }

  // The delegate's return key answer; the default keeps the field as it is.
  std::function<bool(TextField*)> shouldReturn;
  std::function<void(TextField*)> textChanged;

  bool wantsNativeInput() const override { return true; }

 protected:
  void layoutSubviews() override;

 private:
  QLineEdit* m_edit;
};
