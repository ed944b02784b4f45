/*
 * Lays out seven mushroom items in a row and moves them up and down to follow the selected ad.
 * reloadADBottomWave lowers every item and then raises the first, on later main-queue turns.
 * setSelectedItemWithIndex maps the ad index to an item slot, animates that item up and its
 * neighbours down, and updates each item's label when its move ends. Item flicks reach
 * coinFlyHighEnough, which reports the stored index m_now to the delegate.
 */
#include "home/HomeADBottomWaveView.h"

#include "platform/MainQueue.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kSideInset = 10;
constexpr double kLowerSeconds = 0.1;
constexpr double kRaiseSeconds = 0.15;
}  // namespace st

void moveTo(MushroomItemView* item, double y) {
  QRectF f = item->frame();
  f.moveTop(y);
  item->setFrame(f);
}
}  // namespace

HomeADBottomWaveView::HomeADBottomWaveView()
    : View(QRectF(st::kSideInset, 0, Screen::width() - 2 * st::kSideInset, kHeight)) {
  const double w = bounds().width();
  // step is one gap plus one item width, so the items spread evenly edge to edge and item 6 ends
  // at the right edge.
  const double step =
      (w - kItems * MushroomItemView::kWidth) / (kItems - 1) + MushroomItemView::kWidth;
  for (int i = 0; i < kItems; ++i) {
    auto* item = new MushroomItemView;
    item->setFrame(QRectF(QPointF(i * step, kLoweredY), item->frame().size()));
    item->delegate = this;
    addSubview(item);
    m_items << item;
  }
}

int HomeADBottomWaveView::slotForIndex(int index, int count) {
  // The first four ads, and every ad of a list under eight, use their index as the slot. In a
  // longer list the last three ads take slots 4 to 6 and all others take the middle slot 3. For
  // example, with count 10, index 7 gives slot 4, index 9 gives 6 and index 5 gives 3.
  if (index < 4 || count < 8) return index;
  const int fromEnd = count - index;
  if (fromEnd >= 1 && fromEnd <= 3) return kItems - fromEnd;
  return 3;
}

void HomeADBottomWaveView::reloadADBottomWave(int count) {
  QPointer<HomeADBottomWaveView> self(this);
  // Two separate posts: every item first drops without animation, then the first item is reset to
  // show 1 of count and raised.
  MainQueue::main().post([self] {
    if (!self) return;
    for (MushroomItemView* item : self->m_items)
      View::performWithoutAnimation([item] { moveTo(item, kLoweredY); });
  });
  MainQueue::main().post([self, count] {
    if (!self) return;
    self->m_now = 0;
    MushroomItemView* first = self->m_items.first();
    first->updateContent(1, count);
    View::performWithoutAnimation([first] { moveTo(first, 0); });
  });
}

void HomeADBottomWaveView::setSelectedItemWithIndex(int index, int count) {
  if (index < 0 || index >= count) return;
  m_now = index;
  const int slot = slotForIndex(index, count);
  // Each item's content is updated with its 1-based position only after its move ends; a freed
  // item is skipped.
  auto step = [count](MushroomItemView* item, double y, double seconds, int position) {
    QPointer<MushroomItemView> p(item);
    View::animate(
        seconds,
        [p, y] {
          if (p) moveTo(p, y);
        },
        [p, position, count](bool) {
          if (p) p->updateContent(position, count);
        });
  };
  // The left neighbour shows position index (the previous ad, 1-based) and the right one index +
  // 2. A slot at either end has no neighbour on that side.
  if (slot > 0) step(m_items.at(slot - 1), kLoweredY, st::kLowerSeconds, index);
  if (slot < kItems - 1) step(m_items.at(slot + 1), kLoweredY, st::kLowerSeconds, index + 2);
  step(m_items.at(slot), 0, st::kRaiseSeconds, index + 1);
}

void HomeADBottomWaveView::coinFlyHighEnough(MushroomItemView*) {
  if (delegate) delegate->mushroomFlyed(m_now);
}
