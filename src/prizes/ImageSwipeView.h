#pragma once

#include <QStringList>

#include "platform/ui/View.h"

class ImageSwipeView;
class PageControl;
class ScrollView;

class ImageSwipeViewDelegate {
 public:
  virtual ~ImageSwipeViewDelegate() = default;
  virtual void didSelectItemAtIndex(qint64, ImageSwipeView*) {}
  virtual void currentItemIndexDidChange(qint64, ImageSwipeView*) {}
};

// The banner carousel: one remote picture a page on the kit's paging scroll
// view, moved only by the user's swipe, with at most six dots under it (the
// sixth stands for every page from the sixth on).
class ImageSwipeView : public View {
  Q_OBJECT
 public:
  static constexpr int kMaxDots = 6;
  static constexpr double kDotsHeight = 20;

  explicit ImageSwipeView(const QRectF& frame);

  ImageSwipeViewDelegate* delegate = nullptr;
  void updateCompereShowData(const QStringList& urls);
  const QStringList& showData() const { return m_showData; }
  int numberOfPages() const { return int(m_showData.size()); }
  int currentIndex() const { return m_current; }

  ScrollView* showScrollView() const { return m_scroll; }
  PageControl* pageControl() const { return m_dots; }
  // The dots for a number of pages: 0 for none, the count up to 5, else 6.
  static int dotsFor(int pages);
  // What a swipe that settles on page `index` does (also the test's swipe).
  void currentPageChanged(int index);
  void tapCurrentPage();

 protected:
  void layoutSubviews() override;

 private:
  void reloadPages();

  QStringList m_showData;
  ScrollView* m_scroll;
  PageControl* m_dots;
  int m_current = 0;
};
