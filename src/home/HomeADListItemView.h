#pragma once

#include <functional>

#include "api/HomeADListItem.h"
#include "platform/ui/View.h"

class Button;
class CACustomTextLayer;
class ImageView;
class Label;

class HomeADListItemViewCollectBtnDelegate {
 public:
  virtual ~HomeADListItemViewCollectBtnDelegate() = default;
  virtual void CollectBtnClick(Button* sender) = 0;
};

// One ad card: the advertiser's picture (loaded lazily through the image
// cache, the animated "image_loading" meanwhile), the coins a shake can win
// counted up from 0, the collect button with its state text, the collect
// count and the rules button. The home screen sets the collect texts and
// images; a card is reused for many ads, so every update sets everything.
class HomeADListItemView : public View {
  Q_OBJECT
 public:
  static constexpr int kCoinCountSeconds = 2;

  explicit HomeADListItemView(const QRectF& frame);

  // An ad on the home carousel (with the collect badge); nullptr: the
  // placeholder and a count to 0.
  void updateHomeADData(const HomeADListItem* item);
  // An ad in the ad-code room: the same, without the badge.
  void updateCodeADData(const HomeADListItem* item);
  void setCoinCount(const QString& points);
  // The collect count over the picture; no count, no pill (the ad-code room
  // shows none).
  void setCollectCount(const QString& count);
  void setUpBlock(std::function<void()> block);

  ImageView* adImageView() const { return m_adImageView; }
  View* bgImg() const { return m_bgImg; }
  CACustomTextLayer* coinCountLayer() const { return m_coinCountLayer; }
  Label* lab() const { return m_lab; }
  Button* collectBut() const { return m_collectBut; }
  Label* collectLab() const { return m_collectLab; }
  Button* rultBtn() const { return m_rultBtn; }
  // The collect count badge; nullptr until the first home update.
  Label* badge() const { return m_badge; }
  HomeADListItemViewCollectBtnDelegate* delegate = nullptr;

 private:
  void showPicture(const HomeADListItem* item);
  void showShakeRult();
  ImageView* m_adImageView;
  View* m_bgImg;
  View* m_coinCountView;
  CACustomTextLayer* m_coinCountLayer;
  Label* m_lab;
  Button* m_collectBut;
  Label* m_collectLab;
  Button* m_rultBtn;
  Label* m_badge = nullptr;
  std::function<void()> m_upBlock;
  bool m_swipeAdded = false;
};
