/*
 * Pages horizontally through numberOfItems cards, one page the size of the bounds for each, and
 * keeps cells only for the pages in sight. reloadData frees every cell's row and sets the content
 * width, then calls tile. tile also runs on each offset change. It returns cells of pages out of
 * sight to the pool (row -1, hidden). Each newly visible page gets a pooled or new cell, placed at
 * its page offset and configured by configureCell.
 */
#include "home/HomeADCarousel.h"

#include <cmath>

#include "home/HomeADCollectionViewCell.h"

HomeADCarousel::HomeADCarousel(const QRectF& frame) : ScrollView(frame) {
  setPagingEnabled(true);
}

void HomeADCarousel::reloadData() {
  // A missing or negative count gives zero pages.
  m_count = numberOfItems ? std::max(0, numberOfItems()) : 0;
  const QSizeF page = bounds().size();
  setContentSize(QSizeF(page.width() * m_count, page.height()));
  for (HomeADCollectionViewCell* cell : m_cells) {
    cell->row = -1;
    cell->setHidden(true);
  }
  // A scroll shows two pages at once: have the second cell ready before the
  // first drag, so that no frame of it pays for building one.
  while (m_cells.size() < std::min(m_count, 2)) {
    auto* cell = new HomeADCollectionViewCell(QRectF(QPointF(), bounds().size()));
    cell->setHidden(true);
    addSubview(cell);
    m_cells << cell;
  }
  tile();
}

void HomeADCarousel::reloadItem(int item) {
  HomeADCollectionViewCell* cell = cellForItem(item);
  // An item out of sight has no cell, so nothing happens.
  if (cell && configureCell) configureCell(cell, item);
}

HomeADCollectionViewCell* HomeADCarousel::cellForItem(int item) const {
  for (HomeADCollectionViewCell* cell : m_cells)
    if (cell->row == item) return cell;
  return nullptr;
}

QList<HomeADCollectionViewCell*> HomeADCarousel::visibleCells() const {
  QList<HomeADCollectionViewCell*> shown;
  for (HomeADCollectionViewCell* cell : m_cells)
    if (cell->row >= 0) shown << cell;
  return shown;
}

void HomeADCarousel::contentOffsetDidChange() {
  tile();
}

// A pooled cell is reused before a new one is made, and cells once made are never removed.
HomeADCollectionViewCell* HomeADCarousel::dequeue() {
  for (HomeADCollectionViewCell* cell : m_cells)
    if (cell->row < 0) return cell;
  auto* cell = new HomeADCollectionViewCell(QRectF(QPointF(), bounds().size()));
  addSubview(cell);
  m_cells << cell;
  return cell;
}

void HomeADCarousel::tile() {
  const double w = bounds().width();
  // Zero width or zero items hides every cell and clears its row.
  if (w <= 0 || m_count == 0) {
    for (HomeADCollectionViewCell* cell : m_cells) {
      cell->row = -1;
      cell->setHidden(true);
    }
    return;
  }
  const double x = contentOffset().x();
  const int first = std::max(0, int(std::floor(x / w)));
  // These are the pages the span [x, x + w) touches. For example, w 320 and x 480 give first 1 and
  // last ceil(800/320) - 1 = 2. An offset exactly on a page boundary, such as x 640, gives the
  // single page 2.
  const int last = std::min(m_count - 1, int(std::ceil((x + w) / w)) - 1);
  // Pages out of sight give their cells back first.
  for (HomeADCollectionViewCell* cell : m_cells)
    if (cell->row >= 0 && (cell->row < first || cell->row > last)) {
      cell->row = -1;
      cell->setHidden(true);
    }
  for (int item = first; item <= last; ++item) {
    // A page that already has a cell keeps it without being configured again.
    if (cellForItem(item)) continue;
    HomeADCollectionViewCell* cell = dequeue();
    cell->row = item;
    cell->setFrame(QRectF(QPointF(w * item, 0), bounds().size()));
    cell->setHidden(false);
    if (configureCell) configureCell(cell, item);
  }
}
