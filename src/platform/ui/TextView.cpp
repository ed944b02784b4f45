#include "platform/ui/TextView.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"

namespace {
// The space around the text; the placeholder sits where the first line starts.
constexpr double kInset = 6;
}  // namespace

TextView::TextView(const QRectF& frame)
    : View(frame), m_edit(new QPlainTextEdit(this)), m_placeholder(new Label) {
  setBackgroundColor(Qt::white);
  m_font = Fonts::system(15);
  m_edit->setFrameShape(QFrame::NoFrame);
  m_edit->setStyleSheet("QPlainTextEdit { background: transparent; border: none; }");
  m_edit->viewport()->setAutoFillBackground(false);
  m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_edit->document()->setDocumentMargin(kInset);
  m_edit->setFont(m_font);

  // The placeholder lets clicks through to the text below it.
  m_placeholder->setNumberOfLines(0);
  m_placeholder->setFont(m_font);
  m_placeholder->setTextColor(QColor(0xc7, 0xc7, 0xcd));
  m_placeholder->setUserInteractionEnabled(false);
  m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
  addSubview(m_placeholder);

  connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { editChanged(); });
  layoutSubviews();
}

QString TextView::text() const {
  return m_edit->toPlainText();
}

void TextView::setText(const QString& text) {
  // All of a set text is new: a cut takes its end.
  m_settingText = true;
  m_edit->setPlainText(text);
  m_settingText = false;
}

QString TextView::placeholder() const {
  return m_placeholder->text();
}

void TextView::setPlaceholder(const QString& placeholder) {
  m_placeholder->setText(placeholder);
  layoutSubviews();
}

void TextView::setPlaceholderColor(const QColor& color) {
  m_placeholder->setTextColor(color);
}

void TextView::setFont(const QFont& font) {
  m_font = font;
  m_edit->setFont(font);
  m_placeholder->setFont(font);
  layoutSubviews();
}

void TextView::setTextColor(const QColor& color) {
  m_textColor = color;
  QPalette p = m_edit->palette();
  p.setColor(QPalette::Text, color);
  m_edit->setPalette(p);
}

bool TextView::isEditable() const {
  return !m_edit->isReadOnly();
}

void TextView::setEditable(bool editable) {
  m_edit->setReadOnly(!editable);
}

void TextView::setMaxLength(int length) {
  m_maxLength = length < 0 ? -1 : length;
  const QString current = text();
  const QString cut = TextInput::truncated(current, m_maxLength);
  if (cut != current) setText(cut);
}

bool TextView::isShowingPlaceholder() const {
  return !m_placeholder->isHidden();
}

void TextView::becomeFirstResponder() {
  m_edit->setFocus();
}

void TextView::resignFirstResponder() {
  m_edit->clearFocus();
}

bool TextView::isFirstResponder() const {
  return m_edit->hasFocus();
}

void TextView::layoutSubviews() {
  const QSizeF size = bounds().size();
  m_edit->setGeometry(QRect(QPoint(0, 0), size.toSize()));
  const double width = std::max(0.0, size.width() - 2 * kInset);
  const QSizeF fit = m_placeholder->sizeThatFits(QSizeF(width, size.height()));
  // The label draws its glyphs a point further in than the text edit does.
  m_placeholder->setFrame(
      QRectF(kInset - 1, kInset - 1, width, std::min(fit.height(), size.height())));
}

// After each edit: cut what went past the maximum length out of the part that
// came in, then report the change once.
void TextView::editChanged() {
  if (m_adjusting) return;
  const QString current = text();
  if (m_maxLength >= 0) {
    const TextInput::Result r = TextInput::filterEdit(m_settingText ? QString() : m_accepted,
                                                      current, KeyboardType::Default, m_maxLength);
    const int excess = int(current.size() - r.text.size());
    if (excess > 0) {
      m_adjusting = true;
      QTextCursor cursor(m_edit->document());
      cursor.setPosition(r.cursor);
      cursor.setPosition(r.cursor + excess, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
      m_adjusting = false;
    }
  }
  const QString now = text();
  if (now == m_accepted) return;  // a cut that took all that came in
  m_accepted = now;
  m_placeholder->setHidden(!m_accepted.isEmpty());
  if (textChanged) textChanged(this);
}
