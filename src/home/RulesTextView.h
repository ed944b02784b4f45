#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

// The rules panel's text: word-wrapped lines from the top of the view, with
// extra space between lines and after each paragraph (a line break ends one).
// What does not fit is clipped at the bottom edge.
class RulesTextView : public View {
  Q_OBJECT
 public:
  explicit RulesTextView(const QRectF& frame = QRectF());

  QString text() const { return m_text; }
  void setText(const QString& text);
  QFont font() const { return m_font; }
  void setFont(const QFont& font);
  QColor textColor() const { return m_color; }
  void setTextColor(const QColor& color);
  double lineSpacing() const { return m_lineSpacing; }
  double paragraphSpacing() const { return m_paragraphSpacing; }
  void setSpacing(double line, double paragraph);

  // The height the text takes at `width`.
  double textHeight(double width) const;

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  // The paragraphs laid out at `width`, their lines placed from y 0;
  // `height` gets the height used.
  std::vector<std::unique_ptr<QTextLayout>> layout(double width, double* height) const;

  QString m_text;
  QFont m_font;
  QColor m_color = Qt::black;
  double m_lineSpacing = 0;
  double m_paragraphSpacing = 0;
};
