#pragma once

#include <optional>

#include "api/HomeADListItem.h"
#include "home/HomeADListItemView.h"
#include "platform/ui/View.h"

class HomeADCollectionViewCell;
class HongBaoActionView;
class ImageView;

class HomeADCollectionViewCellDelegate {
 public:
  virtual ~HomeADCollectionViewCellDelegate() = default;
  virtual void showPrizeMerchant(HomeADCollectionViewCell*) {}
  virtual void CollectBtnClickAction(HomeADCollectionViewCell*) {}
  // The red envelope on the cell's card was tapped.
  virtual void touchHongBao(HomeADCollectionViewCell*) {}
};

// One page of the home carousel: the ad card filling the cell, the animated
// shake hint at its lower right, an upward swipe that asks for the ad's
// detail. Cells are reused: the screen configures every piece again for each
// ad it shows.
class HomeADCollectionViewCell : public View, public HomeADListItemViewCollectBtnDelegate {
  Q_OBJECT
 public:
  static constexpr double kShakeTipSeconds = 2;

  explicit HomeADCollectionViewCell(const QRectF& frame);
  ~HomeADCollectionViewCell() override;

  void updateHomeADData(const HomeADListItem& item);
  void setShowShakeTipImage(bool show);
  // Shows the animated red envelope at the top left when `show` holds and the
  // ad carries one ("isgethongbao" 1); otherwise takes it away.
  void setShowHongBaoTipImage(bool show, const HomeADListItem& ad);
  // Takes the envelope away: detached at once, removed on the next turn (a
  // tap handler inside it is not cut short).
  void hiddenHongBaoAction();
  HongBaoActionView* hongBaoActionView() const { return m_hongBao; }

  HomeADListItemView* homeADListItemView() const { return m_card; }
  ImageView* shakeTipImage() const { return m_shakeTip; }
  const std::optional<HomeADListItem>& item() const { return m_item; }
  // The carousel's item index this cell shows now; -1 while unused.
  int row = -1;
  HomeADCollectionViewCellDelegate* delegate = nullptr;

  void CollectBtnClick(Button* sender) override;

 private:
  HomeADListItemView* m_card;
  ImageView* m_shakeTip;
  std::optional<HomeADListItem> m_item;
  HongBaoActionView* m_hongBao = nullptr;
};
