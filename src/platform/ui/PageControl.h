#pragma once

#include <QColor>
#include <functional>

#include "platform/ui/View.h"

// A row of page dots, centred, the current page's dot in its own colour. A tap
// on the left half goes one page back, on the right half one page on, and
// calls valueChanged when the page changed. With hidesForSinglePage it shows
// nothing (and takes no touches) while there is at most one page.
class PageControl : public View {
  Q_OBJECT
 public:
  static constexpr double kDotDiameter = 7;
  static constexpr double kDotPitch = 16;  // from one dot's centre to the next

  explicit PageControl(const QRectF& frame = QRectF());

  int numberOfPages() const { return m_pages; }
  void setNumberOfPages(int pages);
  int currentPage() const { return m_current; }
  // Kept within 0 .. numberOfPages - 1.
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return m_hidesForSinglePage; }
  void setHidesForSinglePage(bool hides);
  QColor pageIndicatorTintColor() const { return m_dotColor; }
  void setPageIndicatorTintColor(const QColor& color);
  QColor currentPageIndicatorTintColor() const { return m_currentColor; }
  void setCurrentPageIndicatorTintColor(const QColor& color);
  // The size the dots of `pages` pages need.
  static QSizeF sizeForNumberOfPages(int pages);

  std::function<void(PageControl*)> valueChanged;

  bool isControl() const override { return true; }
  bool pointInside(const QPointF& point) const override;
  void touchEnded(const QPointF& point) override;

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  bool showsNothing() const { return m_hidesForSinglePage && m_pages <= 1; }

  int m_pages = 0;
  int m_current = 0;
  bool m_hidesForSinglePage = false;
  QColor m_dotColor = QColor(255, 255, 255, 80);
  QColor m_currentColor = Qt::white;
};
