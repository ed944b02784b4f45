/*
 * Provides fonts, text measurement and a Label view that draws either one elided line or wrapped
 * lines centred vertically. sizeThatFits and draw both measure through TextMetrics::size, so the
 * size layout asks for matches what is painted.
 */
#include "platform/ui/Label.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {
QString systemFamily() {
  // Looked up once, in a function-local static whose first initialisation concurrent callers wait
  // for; the first installed listed family wins, else the general system font.
  static const QString family = [] {
    const QStringList families = QFontDatabase::families();
    for (const QString& f :
         {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")}) {
      if (families.contains(f)) return f;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}
}  // namespace

namespace Fonts {

QFont named(const QString& family, double size) {
  QFont f(family);
  // Rounded to whole pixels with a floor of 1: 16.6 gives 17, 0.3 gives 1.
  f.setPixelSize(std::max(1, int(std::lround(size))));
  return f;
}

void prepare() {
  systemFamily();
}

QFont system(double size) {
  return named(systemFamily(), size);
}

QFont boldSystem(double size) {
  QFont f = system(size);
  f.setBold(true);
  return f;
}

}  // namespace Fonts

namespace TextMetrics {

QSizeF size(const QString& text, const QFont& font, const QSizeF& bound, bool wrap) {
  if (text.isEmpty()) return QSizeF(0, 0);
  const QFontMetricsF fm(font);
  // A bound dimension of 0 or less counts as unlimited (1e6).
  const QRectF limit(0, 0, bound.width() > 0 ? bound.width() : 1e6,
                     bound.height() > 0 ? bound.height() : 1e6);
  const QRectF r = fm.boundingRect(limit, (wrap ? Qt::TextWordWrap : 0) | Qt::AlignLeft, text);
  return QSizeF(std::ceil(std::min(r.width(), limit.width())),
                std::ceil(std::min(r.height(), limit.height())));
}

}  // namespace TextMetrics

Label::Label(const QRectF& frame) : View(frame), m_font(Fonts::system(17)) {
  setUserInteractionEnabled(false);
}

void Label::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  update();
}

void Label::setFont(const QFont& font) {
  m_font = font;
  update();
}

void Label::setTextColor(const QColor& color) {
  m_color = color;
  update();
}

void Label::setTextAlignment(Qt::Alignment alignment) {
  // Only horizontal bits are kept; draw sets the vertical placement itself.
  m_alignment = alignment & Qt::AlignHorizontal_Mask;
  update();
}

void Label::setNumberOfLines(int lines) {
  m_lines = lines;
  update();
}

QSizeF Label::sizeThatFits(const QSizeF& size) const {
  const bool wrap = m_lines != 1;
  // Without a usable proposed size, a wrapping label measures within its own width, a one-line
  // label unbounded.
  QSizeF bound = size.isValid() && size.width() > 0 ? size : QSizeF(wrap ? bounds().width() : 0, 0);
  QSizeF s = TextMetrics::size(m_text, m_font, bound, wrap);
  if (m_lines > 1) {
    // Height is capped at whole lines: spacing 20.3 rounds to 21, so 3 lines cap at 63; 0 lines
    // sets no cap.
    const double lineH = std::ceil(QFontMetricsF(m_font).lineSpacing());
    s.setHeight(std::min(s.height(), lineH * m_lines));
  }
  return s;
}

void Label::draw(QPainter& painter, const QRectF& rect) {
  if (m_text.isEmpty()) return;
  painter.setFont(m_font);
  painter.setPen(m_color);
  const QFontMetricsF fm(m_font);
  if (m_lines == 1) {
    const QString shown = fm.elidedText(m_text, Qt::ElideRight, rect.width());
    painter.drawText(rect, int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    return;
  }
  QRectF box = rect;
  // Wrapped text is measured at the rect's width and centred vertically when shorter; the clip
  // hides lines past the rect.
  const QSizeF need = sizeThatFits(QSizeF(rect.width(), 0));
  if (need.height() < rect.height()) {
    box.setTop(rect.top() + (rect.height() - need.height()) / 2);
    box.setHeight(need.height());
  }
  painter.save();
  painter.setClipRect(rect);
  painter.drawText(box, int(m_alignment | Qt::AlignTop) | Qt::TextWordWrap, m_text);
  painter.restore();
}
