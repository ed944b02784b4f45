#pragma once

#include <QList>

#include "home/MushroomItemView.h"
#include "platform/ui/View.h"

class HomeADBottomWaveViewDelegate {
 public:
  virtual ~HomeADBottomWaveViewDelegate() = default;
  virtual void mushroomFlyed(int index) = 0;
};

// The bottom wave: seven mushrooms that mirror the position in the paged ad
// list. The selected ad's item is raised (y 0) and shows its 1-based position
// and the count; its neighbours are lowered (y 35). Any item's tap or flick
// reports the selected index to the delegate.
class HomeADBottomWaveView : public View, public MushroomItemViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kItems = 7;
  static constexpr double kHeight = 150;
  static constexpr double kLoweredY = 35;

  HomeADBottomWaveView();

  // The item (0..6) that stands for the ad at `index` of `count` ads.
  static int slotForIndex(int index, int count);

  void reloadADBottomWave(int count);
  void setSelectedItemWithIndex(int index, int count);
  void coinFlyHighEnough(MushroomItemView* item) override;

  const QList<MushroomItemView*>& mushroomItems() const { return m_items; }
  int nowItemIndex() const { return m_now; }
  HomeADBottomWaveViewDelegate* delegate = nullptr;

 private:
  QList<MushroomItemView*> m_items;
  int m_now = 0;
};
