/*
 * Draws the label's text itself. layout() splits the text at line breaks into one QTextLayout per
 * paragraph, wraps each at the given width and stacks the lines with the extra spacings. Both
 * textHeight() and draw() call layout(), so the measured height matches the painting.
 */
#include "home/RulesTextView.h"

#include <QPainter>

RulesTextView::RulesTextView(const QRectF& frame) : Label(frame) {
  setBackgroundColor(Qt::transparent);
  setUserInteractionEnabled(false);
}

void RulesTextView::setSpacing(double line, double paragraph) {
  m_lineSpacing = line;
  m_paragraphSpacing = paragraph;
  // Repaints because both spacings move where the lines land.
  setNeedsDisplay();
}

std::vector<std::unique_ptr<QTextLayout>> RulesTextView::layout(double width,
                                                                double* height) const {
  std::vector<std::unique_ptr<QTextLayout>> out;
  double y = 0;
  const QStringList paragraphs = text().split(QLatin1Char('\n'));
  for (qsizetype p = 0; p < paragraphs.size(); ++p) {
    // Paragraph spacing goes only between paragraphs and line spacing only between lines of one
    // paragraph, so nothing follows the last line: two one-line paragraphs 20 high with paragraph
    // spacing 6 take 46.
    if (p > 0) y += m_paragraphSpacing;
    auto para = std::make_unique<QTextLayout>(paragraphs[p], font());
    QTextOption option;
    // A word longer than the width is broken anywhere rather than running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    para->setTextOption(option);
    para->beginLayout();
    bool first = true;
    for (QTextLine line = para->createLine(); line.isValid(); line = para->createLine()) {
      line.setLineWidth(width);
      if (!first) y += m_lineSpacing;
      first = false;
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    para->endLayout();
    out.push_back(std::move(para));
  }
  if (height) *height = y;
  return out;
}

double RulesTextView::textHeight(double width) const {
  // Empty text measures 0; otherwise even an empty paragraph takes one line's height.
  if (text().isEmpty()) return 0;
  double height = 0;
  layout(width, &height);
  return height;
}

QSizeF RulesTextView::sizeThatFits(const QSizeF& size) const {
  return QSizeF(size.width(), textHeight(size.width()));
}

void RulesTextView::draw(QPainter& painter, const QRectF& rect) {
  if (text().isEmpty()) return;
  painter.save();
  painter.setClipRect(rect);
  painter.setPen(textColor());
  // The layout is rebuilt on each draw at the rect's width and drawn from its top-left.
  for (const auto& para : layout(rect.width(), nullptr))
    para->draw(&painter, rect.topLeft());
  painter.restore();
}
