#pragma once

#include <QColor>
#include <QFont>
#include <functional>

#include "platform/ui/View.h"

class Label;
class QPlainTextEdit;

// A multi-line text input (Qt's plain text edit inside a view) for comments,
// feedback and profile fields. A placeholder shows while it is empty. With a
// maximum length, typed and pasted text is cut to fit and a set text is cut
// at its end. White background by default; corner radius and border are the
// view's.
class TextView : public View {
  Q_OBJECT
 public:
  explicit TextView(const QRectF& frame = QRectF());

  QString text() const;
  void setText(const QString& text);
  QString placeholder() const;
  void setPlaceholder(const QString& placeholder);
  void setPlaceholderColor(const QColor& color);
  QFont font() const { return m_font; }
  void setFont(const QFont& font);
  QColor textColor() const { return m_textColor; }
  void setTextColor(const QColor& color);
  bool isEditable() const;
  void setEditable(bool editable);
  // At most `length` characters (UTF-16 units, line breaks included); < 0 for
  // no limit. A longer text is cut at its end.
  void setMaxLength(int length);
  int maxLength() const { return m_maxLength; }
  bool isShowingPlaceholder() const;

  void becomeFirstResponder();
  void resignFirstResponder();
  bool isFirstResponder() const;
  QPlainTextEdit* textEdit() const { return m_edit; }

  // Called after each change of the text (once, with the text cut to fit).
  std::function<void(TextView*)> textChanged;

  bool wantsNativeInput() const override { return true; }

 protected:
  void layoutSubviews() override;

 private:
  void editChanged();

  QPlainTextEdit* m_edit;
  Label* m_placeholder;
  QFont m_font;
  QColor m_textColor = Qt::black;
  int m_maxLength = -1;
  QString m_accepted;
  bool m_adjusting = false;
  bool m_settingText = false;
};
