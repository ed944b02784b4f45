/*
 * Lays out one page per URL side by side on a paging scroll view, with a page control along the
 * bottom. When a drag settles, with or without momentum, the page index is taken from the scroll
 * offset. currentPageChanged then records that index, moves the dots and tells the delegate. A tap
 * anywhere on the scroll view reports the current index to the delegate. updateCompereShowData
 * resets to the first page and rebuilds every page.
 */
#include "prizes/ImageSwipeView.h"

#include <QPointer>
#include <QUrl>
#include <QtMath>

#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

ImageSwipeView::ImageSwipeView(const QRectF& frame) : View(frame) {
  setClipsToBounds(true);
  m_scroll = new ScrollView(bounds());
  m_scroll->setPagingEnabled(true);
  addSubview(m_scroll);
  m_dots = new PageControl(QRectF(0, frame.height() - kDotsHeight, frame.width(), kDotsHeight));
  // Touch input is off on the dots, so they only show the position and cannot change the page.
  m_dots->setUserInteractionEnabled(false);
  addSubview(m_dots);
  m_scroll->didEndDecelerating = [this](ScrollView* s) {
    const double w = s->bounds().width();
    // Dividing the offset by the page width and rounding picks the nearest page. For example, an
    // offset of 620 with a width of 320 gives 1.94, so page 2. The width check avoids dividing by
    // zero before layout.
    if (w > 0) currentPageChanged(int(qRound(s->contentOffset().x() / w)));
  };
  m_scroll->didEndDragging = [this](ScrollView* s, bool decelerate) {
    // A drag that ends without momentum never decelerates, so the settle handler is called
    // directly here.
    if (!decelerate && m_scroll->didEndDecelerating) m_scroll->didEndDecelerating(s);
  };
  m_scroll->addGestureRecognizer(
      new TapGestureRecognizer([this](GestureRecognizer*) { tapCurrentPage(); }));
}

int ImageSwipeView::dotsFor(int pages) {
  if (pages <= 0) return 0;
  return pages <= kMaxDots - 1 ? pages : kMaxDots;
}

void ImageSwipeView::updateCompereShowData(const QStringList& urls) {
  m_showData = urls;
  m_dots->setNumberOfPages(dotsFor(int(urls.size())));
  m_dots->setCurrentPage(0);
  // m_current is reset along with the dots, so a later currentPageChanged(0) counts as no change
  // and is ignored.
  m_current = 0;
  reloadPages();
}

void ImageSwipeView::reloadPages() {
  // Pages from the previous list are disposed before the new ones are added.
  for (ImageView* old : m_scroll->findChildren<ImageView*>())
    old->dispose();
  const QSizeF size = bounds().size();
  for (int i = 0; i < m_showData.size(); ++i) {
    auto* page = new ImageView(QRectF(QPointF(i * size.width(), 0), size));
    page->setClipsToBounds(true);
    page->setContentMode(ImageView::Center);
    page->setImageWithURL(QUrl(m_showData[i]), Image::named("image_loading"),
                          [p = QPointer(page)](const Image& loaded) {
                            if (p && !loaded.isNull()) p->setContentMode(ImageView::ScaleToFill);
                          });
    m_scroll->addSubview(page);
  }
  m_scroll->setContentSize(QSizeF(size.width() * m_showData.size(), size.height()));
  // The offset goes back to zero to match m_current being reset to 0.
  m_scroll->setContentOffset(QPointF(0, 0));
}

void ImageSwipeView::currentPageChanged(int index) {
  // Out-of-range and repeated indexes are dropped, so the delegate hears about each real change
  // once.
  if (index < 0 || index >= m_showData.size()) return;
  if (index == m_current) return;
  m_current = index;
  // Every page from the sixth on lights the last dot. For example, index 8 is clamped to 5, the
  // sixth dot.
  m_dots->setCurrentPage(qMin(index, kMaxDots - 1));
  if (delegate) delegate->currentItemIndexDidChange(index, this);
}

void ImageSwipeView::tapCurrentPage() {
  // Nothing is reported when there are no pages. Otherwise m_current is the last page a swipe
  // settled on.
  if (delegate && !m_showData.isEmpty()) delegate->didSelectItemAtIndex(m_current, this);
}

void ImageSwipeView::layoutSubviews() {
  View::layoutSubviews();
  // Only the scroll view and dot frames follow the bounds here. Page frames and content size are
  // computed only in reloadPages.
  m_scroll->setFrame(bounds());
  m_dots->setFrame(QRectF(0, bounds().height() - kDotsHeight, bounds().width(), kDotsHeight));
}
