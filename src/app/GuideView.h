#pragma once

#include <QStringList>

#include "platform/ui/View.h"

class ScrollView;

// The row of page dots under the guide's pictures.
class GuidePageControl : public View {
  Q_OBJECT
 public:
  explicit GuidePageControl(const QRectF& frame);
  int numberOfPages() const { return m_pages; }
  void setNumberOfPages(int pages);
  int currentPage() const { return m_current; }
  void setCurrentPage(int page);

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  int m_pages = 0;
  int m_current = 0;
};

// The new-user guide: four full-screen pictures to page through; a tap on
// the last one closes it. Closing on the first launch of a version (guide step
// kFLUserGuideStep_LeftMenu) hands over to the home screen's tips by posting
// kFLNotificationForRootViewShow.
class GuideView : public View {
  Q_OBJECT
 public:
  static constexpr double kFade = 0.3;
  static constexpr int kPages = 4;

  GuideView();

  // The pictures for the main screen's height.
  static QStringList pictureNames();

  // The paging view's data source and delegate.
  int numberOfItems() const { return int(m_showData.size()); }
  View* viewForItem(int index, View* reusingView);
  void currentItemIndexDidChange(int index);
  void didSelectItemAtIndex(int index);

  void show();
  void before();
  void after();
  void doDismissWithAnim(bool animated);
  void dismissnow();

  ScrollView* showScrollView() const { return m_showScrollView; }
  GuidePageControl* pageControl() const { return m_pageControl; }
  const QStringList& showData() const { return m_showData; }

 private:
  ScrollView* m_showScrollView;
  GuidePageControl* m_pageControl;
  QStringList m_showData;
};
