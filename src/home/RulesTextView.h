#pragma once

#include <QTextLayout>
#include <memory>
#include <vector>

#include "platform/ui/Label.h"

// The rules panel's text: word-wrapped lines from the top of the view, with
// extra space between lines and after each paragraph (a line break ends one).
// What does not fit is clipped at the bottom edge. The text, its font and
// colour are the label's.
class RulesTextView : public Label {
  Q_OBJECT
 public:
  explicit RulesTextView(const QRectF& frame = QRectF());

  double lineSpacing() const { return m_lineSpacing; }
  double paragraphSpacing() const { return m_paragraphSpacing; }
  void setSpacing(double line, double paragraph);

  // The height the text takes at `width`.
  double textHeight(double width) const;
  QSizeF sizeThatFits(const QSizeF& size) const override;

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  // The paragraphs laid out at `width`, their lines placed from y 0;
  // `height` gets the height used.
  std::vector<std::unique_ptr<QTextLayout>> layout(double width, double* height) const;

  double m_lineSpacing = 0;
  double m_paragraphSpacing = 0;
};
