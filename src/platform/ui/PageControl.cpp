/*
 * Keeps a page count and a current page that stays within 0 .. count - 1, and repaints after every
 * setter. draw lays the dots out centred in the bounds. A tap moves one page and reports a change
 * through valueChanged. When hidesForSinglePage is set and there is at most one page, showsNothing
 * turns off both hit-testing and drawing.
 */
#include "platform/ui/PageControl.h"

#include <QPainter>
#include <algorithm>

PageControl::PageControl(const QRectF& frame) : View(frame) {}

void PageControl::setNumberOfPages(int pages) {
  m_pages = std::max(0, pages);
  // Shrinking the count pulls the current page back inside the range. For example, current 4 with
  // pages set to 3 becomes 2, and 0 pages gives 0.
  m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
  update();
}

void PageControl::setCurrentPage(int page) {
  m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
  update();
}

void PageControl::setHidesForSinglePage(bool hides) {
  m_hidesForSinglePage = hides;
  update();
}

void PageControl::setPageIndicatorTintColor(const QColor& color) {
  m_dotColor = color;
  update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color) {
  m_currentColor = color;
  update();
}

QSizeF PageControl::sizeForNumberOfPages(int pages) {
  // Width is one pitch per page, so 5 pages need 80 points. The height is always 37.
  return QSizeF(std::max(0, pages) * kDotPitch, 37);
}

bool PageControl::pointInside(const QPointF& point) const {
  return !showsNothing() && View::pointInside(point);
}

void PageControl::touchEnded(const QPointF& point) {
  if (showsNothing() || !bounds().contains(point)) return;
  const int before = m_current;
  // setCurrentPage clamps, so a tap to the right on the last page leaves the page as it was, and
  // no callback fires.
  setCurrentPage(point.x() < bounds().center().x() ? m_current - 1 : m_current + 1);
  if (m_current != before && valueChanged) valueChanged(this);
}

void PageControl::draw(QPainter& painter, const QRectF& rect) {
  View::draw(painter, rect);
  if (showsNothing() || m_pages == 0) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF b = bounds();
  // Centre of the first dot. With 3 pages in a 100-wide control: 50 - 2 * 16 / 2 = 34, giving dots
  // at 34, 50 and 66.
  const double first = b.center().x() - (m_pages - 1) * kDotPitch / 2;
  for (int i = 0; i < m_pages; ++i) {
    painter.setBrush(i == m_current ? m_currentColor : m_dotColor);
    painter.drawEllipse(QPointF(first + i * kDotPitch, b.center().y()), kDotDiameter / 2,
                        kDotDiameter / 2);
  }
}
