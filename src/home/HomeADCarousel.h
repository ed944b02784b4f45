#pragma once

#include <QList>
#include <functional>

#include "platform/ui/ScrollView.h"

class HomeADCollectionViewCell;

// The home carousel: a horizontally paged scroll view, one card the size of
// the carousel per page. Only the pages in sight have cells; a cell that
// leaves the sight goes back to a pool and is configured again for the next
// page that needs one, so hundreds of ads cost a handful of cells.
class HomeADCarousel : public ScrollView {
  Q_OBJECT
 public:
  explicit HomeADCarousel(const QRectF& frame);

  std::function<int()> numberOfItems;
  std::function<void(HomeADCollectionViewCell*, int item)> configureCell;

  void reloadData();
  void reloadItem(int item);
  int numberOfLoadedItems() const { return m_count; }
  // The cell showing `item`, or nullptr when it is out of sight.
  HomeADCollectionViewCell* cellForItem(int item) const;
  QList<HomeADCollectionViewCell*> visibleCells() const;
  // Every cell made so far (in sight or pooled).
  int cellCount() const { return int(m_cells.size()); }

 protected:
  void contentOffsetDidChange() override;

 private:
  void tile();
  HomeADCollectionViewCell* dequeue();
  QList<HomeADCollectionViewCell*> m_cells;
  int m_count = 0;
};
