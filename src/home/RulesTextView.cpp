#include "home/RulesTextView.h"

#include <QPainter>

RulesTextView::RulesTextView(const QRectF& frame) : View(frame) {
  setBackgroundColor(Qt::transparent);
  setUserInteractionEnabled(false);
}

void RulesTextView::setText(const QString& text) {
  m_text = text;
  setNeedsDisplay();
}

void RulesTextView::setFont(const QFont& font) {
  m_font = font;
  setNeedsDisplay();
}

void RulesTextView::setTextColor(const QColor& color) {
  m_color = color;
  setNeedsDisplay();
}

void RulesTextView::setSpacing(double line, double paragraph) {
  m_lineSpacing = line;
  m_paragraphSpacing = paragraph;
  setNeedsDisplay();
}

std::vector<std::unique_ptr<QTextLayout>> RulesTextView::layout(double width,
                                                                double* height) const {
  std::vector<std::unique_ptr<QTextLayout>> out;
  double y = 0;
  const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
  for (qsizetype p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) y += m_paragraphSpacing;
    auto text = std::make_unique<QTextLayout>(paragraphs[p], m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setTextOption(option);
    text->beginLayout();
    bool first = true;
    for (QTextLine line = text->createLine(); line.isValid(); line = text->createLine()) {
      line.setLineWidth(width);
      if (!first) y += m_lineSpacing;
      first = false;
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    text->endLayout();
    out.push_back(std::move(text));
  }
  if (height) *height = y;
  return out;
}

double RulesTextView::textHeight(double width) const {
  if (m_text.isEmpty()) return 0;
  double height = 0;
  layout(width, &height);
  return height;
}

void RulesTextView::draw(QPainter& painter, const QRectF& rect) {
  if (m_text.isEmpty()) return;
  painter.save();
  painter.setClipRect(rect);
  painter.setPen(m_color);
  for (const auto& text : layout(rect.width(), nullptr))
    text->draw(&painter, rect.topLeft());
  painter.restore();
}
