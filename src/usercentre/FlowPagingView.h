#pragma once

#include <QList>
#include <functional>

#include "platform/ui/ScrollView.h"

// The paging view of the account flows: pages side by side that only the app
// moves (user scrolling is off). Moving to a page animates the offset (0.3 s);
// currentPageChanged reports each new current page, once the offset is
// nearer to it than to any other page.
class FlowPagingView : public ScrollView {
  Q_OBJECT
 public:
  explicit FlowPagingView(const QRectF& frame);

  // Lays the views out as pages, each the view's size, and takes them.
  void setPages(const QList<View*>& pages);
  int numberOfPages() const { return int(m_pages.size()); }
  View* pageAt(int index) const { return m_pages.value(index); }
  int currentPage() const { return m_current; }
  void scrollToPage(int index, bool animated = true);

  std::function<void(int page)> currentPageChanged;

 protected:
  void contentOffsetDidChange() override;

 private:
  QList<View*> m_pages;
  int m_current = 0;
};
