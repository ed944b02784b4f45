/*
 * A paging scroll view that only the app moves. setPages lays the pages out left to right,
 * scrollToPage sets the offset, and contentOffsetDidChange turns each offset into a page index and
 * reports each change through currentPageChanged.
 */
#include "usercentre/FlowPagingView.h"

#include <cmath>

FlowPagingView::FlowPagingView(const QRectF& frame) : ScrollView(frame) {
  setPagingEnabled(true);
  setScrollEnabled(false);
  setBounces(false);
}

void FlowPagingView::setPages(const QList<View*>& pages) {
  m_pages = pages;
  const QSizeF page = bounds().size();
  for (int i = 0; i < pages.size(); ++i) {
    pages[i]->setFrame(QRectF(QPointF(i * page.width(), 0), page));
    addSubview(pages[i]);
  }
  setContentSize(QSizeF(page.width() * pages.size(), page.height()));
}

void FlowPagingView::scrollToPage(int index, bool animated) {
  setContentOffset(QPointF(index * bounds().width(), 0), animated);
}

void FlowPagingView::contentOffsetDidChange() {
  const double width = bounds().width();
  if (width <= 0 || m_pages.isEmpty()) return;
  // Rounding picks the nearest page: width 320 and offset 500 give 1.56, so page 2. Clamping keeps
  // an overshoot between 0 and the last page.
  const int page =
      std::clamp(int(std::lround(contentOffset().x() / width)), 0, int(m_pages.size()) - 1);
  if (page == m_current) return;
  m_current = page;
  if (currentPageChanged) currentPageChanged(page);
}
