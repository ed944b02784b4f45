#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/ui/View.h"

// Fonts in points. The system font is the platform's CJK sans face, so that
// Chinese and Latin text share one look.
namespace Fonts {

QFont system(double size);
QFont boldSystem(double size);
QFont named(const QString& family, double size);
// Reads the platform's font list (some milliseconds, once), on any thread: a
// worker can have it ready for the first screen; a font asked for meanwhile
// waits for it.
void prepare();

}  // namespace Fonts

// Text measurement with the real fonts.
namespace TextMetrics {

// The size the text takes in `font` within `bound` (wrapping by word when
// `wrap`), each dimension rounded up to a whole point.
QSizeF size(const QString& text, const QFont& font, const QSizeF& bound, bool wrap = true);

}  // namespace TextMetrics

// A text label: one line by default (cut with "…" when too long), or several
// lines when numberOfLines is 0 or more than 1; vertically centred.
class Label : public View {
  Q_OBJECT
 public:
  explicit Label(const QRectF& frame = QRectF());

  QString text() const { return m_text; }
  void setText(const QString& text);
  QFont font() const { return m_font; }
  void setFont(const QFont& font);
  QColor textColor() const { return m_color; }
  void setTextColor(const QColor& color);
  Qt::Alignment textAlignment() const { return m_alignment; }
  void setTextAlignment(Qt::Alignment alignment);
  int numberOfLines() const { return m_lines; }
  void setNumberOfLines(int lines);

  QSizeF sizeThatFits(const QSizeF& size) const override;

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  QString m_text;
  QFont m_font;
  QColor m_color = Qt::black;
  Qt::Alignment m_alignment = Qt::AlignLeft;
  int m_lines = 1;
};
