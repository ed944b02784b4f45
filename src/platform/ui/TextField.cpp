#include "platform/ui/TextField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include "platform/ui/Label.h"

// The line edit's validator: it may change the text it is given, so every
// edit of the line edit (typing, pasting, dropping, input methods, setText,
// undo) passes through it before textChanged is emitted. It remembers the
// text it accepted last to tell what an edit brought in.
class TextFieldFilter : public QValidator {
 public:
  explicit TextFieldFilter(TextField* field) : QValidator(field), m_field(field) {}
  State validate(QString& input, int& pos) const override {
    if (input != m_accepted) {
      const TextInput::Result r =
          TextInput::filterEdit(m_accepted, input, m_field->keyboardType(), m_field->maxLength());
      if (r.text != input) {
        input = r.text;
        pos = r.cursor;
      }
      m_accepted = input;
    }
    return Acceptable;
  }
  void restart(const QString& accepted) { m_accepted = accepted; }

 private:
  TextField* m_field;
  mutable QString m_accepted;
};

namespace {
// A line edit that tells its field about every Backspace after handling it.
class BackspaceLineEdit : public QLineEdit {
 public:
  explicit BackspaceLineEdit(TextField* field) : QLineEdit(field), m_field(field) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier &&
        m_field->didDeleteBackward)
      m_field->didDeleteBackward(m_field);
  }

 private:
  TextField* m_field;
};
}  // namespace

TextField::TextField(const QRectF& frame)
    : View(frame), m_edit(new BackspaceLineEdit(this)), m_filter(new TextFieldFilter(this)) {
  m_edit->setFrame(false);
  m_edit->setFont(Fonts::system(15));
  m_edit->setStyleSheet("background: transparent; border: none;");
  m_edit->setGeometry(rect());
  m_edit->setValidator(m_filter);
  connect(m_edit, &QLineEdit::returnPressed, this, [this] {
    if (shouldReturn) shouldReturn(this);
  });
  // A filtered edit can end where it began (a letter typed into a number
  // field): only real changes are reported.
  connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text == m_reported) return;
    m_reported = text;
    if (textChanged) textChanged(this);
  });
}

void TextField::deleteBackward() {
  m_edit->backspace();
  if (didDeleteBackward) didDeleteBackward(this);
}

QString TextField::text() const {
  return m_edit->text();
}
void TextField::setText(const QString& text) {
  // All of a set text is new: it is filtered as a whole and cut at its end.
  m_filter->restart(QString());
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
bool TextField::isSecureTextEntry() const {
  return m_edit->echoMode() == QLineEdit::Password;
}

void TextField::setKeyboardType(KeyboardType type) {
  m_type = type;
  // Hints for on-screen keyboards; the filter does the work.
  Qt::InputMethodHints hints =
      m_edit->inputMethodHints() & ~(Qt::ImhDigitsOnly | Qt::ImhDialableCharactersOnly |
                                     Qt::ImhFormattedNumbersOnly | Qt::ImhEmailCharactersOnly);
  switch (type) {
    case KeyboardType::Number:
      hints |= Qt::ImhDigitsOnly;
      break;
    case KeyboardType::Phone:
      hints |= Qt::ImhDialableCharactersOnly;
      break;
    case KeyboardType::Decimal:
      hints |= Qt::ImhFormattedNumbersOnly;
      break;
    case KeyboardType::Email:
      hints |= Qt::ImhEmailCharactersOnly;
      break;
    case KeyboardType::Default:
      break;
  }
  m_edit->setInputMethodHints(hints);
  refilter();
}

void TextField::setMaxLength(int length) {
  m_maxLength = length < 0 ? -1 : length;
  refilter();
}

// Runs the text already in the field through the new rules.
void TextField::refilter() {
  const QString current = m_edit->text();
  const QString filtered = TextInput::filterEdit(QString(), current, m_type, m_maxLength).text;
  m_filter->restart(filtered);
  if (filtered != current) m_edit->setText(filtered);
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
