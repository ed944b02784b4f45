/*
 * Full-screen guide: paged images with a row of dots below them. The constructor picks the picture
 * set by screen height and places one image page per item side by side in a paging scroll view.
 * Scrolling moves the highlighted dot to the nearest page. A tap on the last page fades the guide
 * out, then hides it, removes it and deletes it later. show() adds the guide to the front window
 * and fades it in.
 */
#include "app/GuideView.h"

#include <QPainter>
#include <QPointer>
#include <cmath>

#include "app/AppLog.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {
namespace st {
constexpr double kDot = 7;
constexpr double kDotGap = 9;
constexpr double kPageControlBottom = 36;  // from the page control's top to the view's bottom
constexpr double kPageControlHeight = 20;
}  // namespace st
}  // namespace

GuidePageControl::GuidePageControl(const QRectF& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

void GuidePageControl::setNumberOfPages(int pages) {
  m_pages = pages;
  update();
}

void GuidePageControl::setCurrentPage(int page) {
  m_current = page;
  update();
}

void GuidePageControl::draw(QPainter& painter, const QRectF& rect) {
  Q_UNUSED(rect);
  const double dot = st::kDot;
  const double gap = st::kDotGap;
  // Total width of the dots and their gaps. For three pages it is 3·7 + 2·9 = 39, and x starts so
  // that this row is centred.
  const double total = m_pages * dot + std::max(0, m_pages - 1) * gap;
  double x = (bounds().width() - total) / 2;
  const double y = (bounds().height() - dot) / 2;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < m_pages; ++i) {
    // A current page outside 0…m_pages−1 leaves every dot in the plain color.
    painter.setBrush(i == m_current ? UIColorHexBinary::defineLightRedColor()
                                    : UIColorHexBinary::pageDotColor());
    painter.drawEllipse(QRectF(x, y, dot, dot));
    x += dot + gap;
  }
}

QStringList GuideView::pictureNames() {
  // Screens under 568 points tall use the guide_4 pictures and the others use guide_5; each set is
  // numbered from 0 to kPages − 1.
  const QString format =
      Screen::height() < 568 ? QStringLiteral("guide_4_%1") : QStringLiteral("guide_5_%1");
  QStringList names;
  for (int i = 0; i < kPages; ++i)
    names << format.arg(i);
  return names;
}

GuideView::GuideView() : View(Screen::bounds()) {
  setBackgroundColor(Qt::white);
  m_showData = pictureNames();
  m_showScrollView = new ScrollView(bounds());
  m_showScrollView->setPagingEnabled(true);
  m_showScrollView->setBounces(false);
  const double w = bounds().width();
  // The content is one screen width per page, so paging stops on each picture.
  m_showScrollView->setContentSize(QSizeF(w * numberOfItems(), bounds().height()));
  for (int i = 0; i < numberOfItems(); ++i) {
    View* page = viewForItem(i, nullptr);
    page->setFrame(QRectF(w * i, 0, w, bounds().height()));
    m_showScrollView->addSubview(page);
  }
  addSubview(m_showScrollView);
  m_pageControl = new GuidePageControl(
      QRectF(0, bounds().height() - st::kPageControlBottom, w, st::kPageControlHeight));
  m_pageControl->setNumberOfPages(kPages);
  m_pageControl->setCurrentPage(0);
  addSubview(m_pageControl);

  m_showScrollView->didScroll = [this](ScrollView* scroll) {
    const double width = scroll->bounds().width();
    // The offset is rounded to the nearest page, so an offset of 1.6 widths selects page 2. A zero
    // width is skipped to avoid dividing by zero.
    if (width > 0) currentItemIndexDidChange(int(std::lround(scroll->contentOffset().x() / width)));
  };
  auto* tap = new TapGestureRecognizer([this](GestureRecognizer* g) {
    if (g->state() != GestureRecognizer::Ended) return;
    // The tapped page is the one on screen.
    const double width = m_showScrollView->bounds().width();
    const double x = m_showScrollView->contentOffset().x();
    didSelectItemAtIndex(width > 0 ? int(std::lround(x / width)) : 0);
  });
  m_showScrollView->addGestureRecognizer(tap);
}

View* GuideView::viewForItem(int index, View* reusingView) {
  auto* image = qobject_cast<ImageView*>(reusingView);
  if (!image) image = new ImageView(QRectF(QPointF(0, 0), m_showScrollView->bounds().size()));
  image->setImage(Image::named(m_showData.value(index)));
  return image;
}

void GuideView::currentItemIndexDidChange(int index) {
  // Indexes outside the pages, such as those reached by overscroll, leave the dots unchanged.
  if (index >= 0 && index < numberOfItems()) m_pageControl->setCurrentPage(index);
}

void GuideView::didSelectItemAtIndex(int index) {
  // Taps on any page before the last do nothing.
  if (index + 1 < numberOfItems()) return;
  // When the user guide is at the left-menu step, root-view-show is posted before the fade starts.
  if (FLClient::currentClient().userGuidStepName() == QLatin1String(kFLUserGuideStep_LeftMenu))
    NotificationCenter::defaultCenter().post(kFLNotificationForRootViewShow);
  doDismissWithAnim(false);
}

void GuideView::show() {
  // If the guide is already visible, it is taken off first so that before() adds it to the front
  // window again.
  if (!isHidden()) dismissnow();
  before();
  after();
}

void GuideView::before() {
  // The guide is added only when it is not in a view yet.
  if (!superview() && !UIWindowFrontWindow::AddViewToFront(this))
    qCWarning(lcApp) << "guide: no window to show it on";
}

void GuideView::after() {
  setHidden(false);
  View::animate(kFade, [this] { setAlpha(1); });
}

void GuideView::doDismissWithAnim(bool) {
  QPointer<GuideView> self(this);
  View::animate(
      kFade, [this] { setAlpha(0); },
      [self](bool) {
        if (!self) return;
        self->dismissnow();
        // Each showing loads its own guide; this one is done.
        self->deleteLater();
      });
}

void GuideView::dismissnow() {
  // Alpha is set to 0 so that a later show fades in from transparent.
  setHidden(true);
  setAlpha(0);
  removeFromSuperview();
}
