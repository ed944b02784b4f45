/*
 * Builds and animates a three-reel slot display that paints its own icon strips. reloadData asks
 * the data source for the picture count, reel width and spacing, and lays out each strip as icons
 * with fixed tops. setSlotResults stores the wanted positions, and startSliding runs one eased
 * animation per reel that moves the reel's offset by a whole number of 80-point icons. When the
 * group finishes, finishSliding runs the end block, moves the icons that slid past to the top of
 * the strip and records the results as current. One file-level flag, shared by every instance,
 * blocks a new spin or new results while any reel view slides.
 */
#include "home/TigerReelView.h"

#include <QPainter>
#include <QParallelAnimationGroup>
#include <QVariantAnimation>
#include <algorithm>

#include "home/HomeLog.h"
#include "platform/ui/ImageView.h"

namespace {

// A function-local static, so every TigerReelView shares one flag. startSliding sets it, and it is
// cleared in finishSliding or by the destructor of the view that set it.
bool& slidingFlag() {
  static bool sliding = false;
  return sliding;
}

}  // namespace

TigerReelView::TigerReelView(const QRectF& frame) : View(frame) {
  setAutoresizingMask(FlexibleLeftMargin | FlexibleRightMargin);
  const QRectF local(QPointF(), frame.size());
  m_contentView = new View(local);
  m_contentView->setUserInteractionEnabled(false);
  addSubview(m_contentView);
  m_coverImageView = new ImageView(local);
  m_coverImageView->setContentMode(ImageView::Center);
  m_coverImageView->setUserInteractionEnabled(false);
  addSubview(m_coverImageView);
}

TigerReelView::~TigerReelView() {
  // A reel view that goes mid-spin must not leave every other one stuck.
  if (m_ownsSlidingFlag) slidingFlag() = false;
  if (m_slide) m_slide->stop();
}

bool TigerReelView::isSliding() {
  return slidingFlag();
}

// Extra (3 + reel) full turns make later reels travel further. With 4 icons, reel 1, result 3 and
// current 0, this gives 4 x 4 + 3 = 19 units, or 1520 points.
int TigerReelView::slideUnits(int reel, int iconCount, int result, int current) {
  return (3 + reel) * iconCount + result - current;
}

void TigerReelView::setContentInset(const EdgeInsets& insets) {
  m_contentInset = insets;
  const QRectF f = frame();
  const QRectF area(insets.left, insets.top, f.width() - insets.left - insets.right,
                    f.height() - insets.top - insets.bottom);
  m_contentView->setFrame(area);
  // Widgets clip their children: the bounds follow an area above or left of
  // the view so that the reels stay in sight.
  setBoundsOrigin(QPointF(std::min(0.0, area.left()), std::min(0.0, area.top())));
  update();
}

void TigerReelView::setCoverImage(const Image& image) {
  m_coverImageView->setImage(image);
}

void TigerReelView::setDataSource(TigerReelViewDataSource* dataSource) {
  m_dataSource = dataSource;
  reloadData();
}

void TigerReelView::reloadData() {
  // Without a data source nothing changes, and strips from an earlier load stay.
  if (!m_dataSource) return;
  m_strips.clear();
  m_offsets.clear();
  const int n = m_dataSource->numberOfSlotsInSlotMachine(this);
  const double spacing = m_dataSource->slotSpacingInSlotMachine(this);
  // Negative answers mean the source did not answer. Spacing then falls back to 0, and width falls
  // back to an even share of the content width: 300 points over 4 slots gives 75.
  m_spacing = spacing >= 0 ? spacing : 0;
  const double width = m_dataSource->slotWidthInSlotMachine(this);
  m_reelWidth = width >= 0 ? width : (n > 0 ? m_contentView->bounds().width() / n : 0);
  m_icons = m_dataSource->iconsForSlotsInSlotMachine(this);
  const int c = int(m_icons.size());
  // Three reels whatever the slot count; icon k shows picture k mod n, its
  // top at (c + 1 - k) x 80, k = 0 the lowest.
  for (int r = 0; r < kReels; ++r) {
    QVector<Icon> strip;
    // Strip r holds (6 + r) x c icons: 24, 28 and 32 for c = 4. With n = 0, every picture index is
    // 0.
    for (int k = 0; k < (6 + r) * c; ++k)
      strip.push_back(Icon{n > 0 ? k % n : 0, (c + 1 - k) * kIconHeight});
    m_strips.push_back(strip);
    m_offsets.push_back(0);
  }
  update();
}

void TigerReelView::setSlotResults(const QList<int>& results) {
  // Results are frozen during any reel view's spin, so the units computed at the start still match
  // what finishSliding records.
  if (slidingFlag()) return;
  // Only the first call zeroes the current positions, sized like these results. Later calls keep
  // the positions of the last finished spin.
  if (!m_resultsSet) m_currentSlotResults = QList<int>(results.size(), 0);
  m_slotResults = results;
  m_resultsSet = true;
}

QRectF TigerReelView::reelRect(int reel) const {
  const QRectF area = m_contentView->frame();
  // Reels sit side by side from the content area's left, one width plus spacing apart. With width
  // 42 and spacing 16, reel 2 starts 116 points in.
  return QRectF(area.left() + reel * (m_reelWidth + m_spacing), area.top(), m_reelWidth,
                area.height());
}

int TigerReelView::pictureInWindow(int reel) const {
  if (reel < 0 || reel >= m_strips.size()) return -1;
  for (const Icon& icon : m_strips.at(reel))
    if (qFuzzyCompare(icon.y + m_offsets.at(reel) + 1, 1)) return icon.picture;
  return -1;
}

void TigerReelView::startSliding() {
  if (slidingFlag()) return;
  slidingFlag() = true;
  // Marks this view as the one that must clear the shared flag if it is destroyed mid-spin.
  m_ownsSlidingFlag = true;
  if (m_delegate) m_delegate->slotMachineWillStartSliding(this);

  const int c = int(m_icons.size());
  QList<int> units;
  QList<double> ends;
  auto* group = new QParallelAnimationGroup(this);
  for (int i = 0; i < m_strips.size(); ++i) {
    // A reel without a stored result or current position counts as 0.
    const int result = i < m_slotResults.size() ? m_slotResults.at(i) : 0;
    const int current = i < m_currentSlotResults.size() ? m_currentSlotResults.at(i) : 0;
    const int u = slideUnits(i, c, result, current);
    const double from = m_offsets.at(i);
    // Offsets keep growing across spins. finishSliding does not reset them but lifts the passed
    // icons by a whole strip length instead.
    const double to = from + kIconHeight * u;
    units << u;
    ends << to;
    auto* slide = new QVariantAnimation(group);
    slide->setStartValue(from);
    slide->setEndValue(to);
    // All reels share one duration, so reels with more units move faster.
    slide->setDuration(int(kSlideSeconds * 1000));
    slide->setEasingCurve(Timing::easing(Curve::EaseInOut));
    // Each animation frame writes reel i's offset and repaints. i is captured by value.
    connect(slide, &QVariantAnimation::valueChanged, this, [this, i](const QVariant& v) {
      m_offsets[i] = v.toDouble();
      update();
    });
    group->addAnimation(slide);
  }
  m_slide = group;
  // units and ends are captured by value, so finishSliding snaps to exactly the offsets computed
  // at the start.
  connect(group, &QAbstractAnimation::finished, this, [this, group, units, ends] {
    // deleteLater rather than delete, because the group is still emitting finished.
    group->deleteLater();
    finishSliding(units, ends);
  });
  group->start();
}

void TigerReelView::finishSliding(const QList<int>& units, const QList<double>& ends) {
  // The shared flag is cleared before the end block runs.
  slidingFlag() = false;
  m_ownsSlidingFlag = false;
  // The end block may close the game; the view is kept until this step ends.
  QPointer<TigerReelView> self(this);
  if (m_endshow) m_endshow();
  if (!self) return;
  const int c = int(m_icons.size());
  for (int i = 0; i < m_strips.size() && i < units.size(); ++i) {
    // Snapping to the stored end removes any remainder left by the eased values.
    m_offsets[i] = ends.at(i);
    QVector<Icon>& strip = m_strips[i];
    // Each unit carried one icon down past the window. The u lowest icons, taken from the front,
    // rise by the whole strip height, (6 + i) x c x 80. That is 1920 points for reel 0 with 4
    // icons, which lands them just above the topmost icon, so the strip keeps its size.
    const int u = std::min<int>(units.at(i), strip.size());
    const double lift = (6 + i) * c * kIconHeight;
    for (int k = 0; k < u; ++k) {
      Icon moved = strip.takeFirst();
      moved.y -= lift;
      strip.push_back(moved);
    }
  }
  // The results become current, so the next spin's units start from them.
  m_currentSlotResults = m_slotResults;
  update();
}

void TigerReelView::draw(QPainter& painter, const QRectF& rect) {
  View::draw(painter, rect);
  for (int r = 0; r < m_strips.size(); ++r) {
    const QRectF window = reelRect(r);
    // Reels outside the dirty rect are skipped. The clip keeps strip icons inside the reel's
    // window.
    if (!window.intersects(rect)) continue;
    painter.save();
    painter.setClipRect(window);
    painter.fillRect(window, Qt::white);
    const double offset = m_offsets.at(r);
    for (const Icon& icon : m_strips.at(r)) {
      const double top = icon.y + offset;
      // Icons wholly below or above the window are not drawn.
      if (top >= window.height() || top + kIconHeight <= 0) continue;
      // Picture positions outside the icon list, as when n exceeds the icon count, are skipped.
      if (icon.picture < 0 || icon.picture >= m_icons.size()) continue;
      const Image& image = m_icons.at(icon.picture);
      const QSizeF size = image.size();
      // The picture at its own size, centred in the icon's 80-point cell.
      const QRectF cell(window.left(), window.top() + top, window.width(), kIconHeight);
      image.draw(painter,
                 QRectF(cell.center() - QPointF(size.width() / 2, size.height() / 2), size));
    }
    painter.restore();
  }
}
