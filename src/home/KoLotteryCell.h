#pragma once

#include "platform/ui/ImageView.h"

// One tile of the nine-grid: its own picture is the background ("night_back"
// unlit, "night_selecter" lit, set by the game) and the prize icon sits in
// front at (14.75, 11), 38 x 38.
class KoLotteryCell : public ImageView {
  Q_OBJECT
 public:
  static const QString kUnlit;  // "night_back"
  static const QString kLit;    // "night_selecter"
  static constexpr double kWidth = 67.5;
  static constexpr double kHeight = 60;

  explicit KoLotteryCell(const QRectF& frame);
  ImageView* titleImageView() const { return m_titleImageView; }
  void setTitleImageView(ImageView* view);
  bool isLit() const { return image().name() == kLit; }

 private:
  ImageView* m_titleImageView;
};
