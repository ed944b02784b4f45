#pragma once

#include "platform/ui/Button.h"

class ImageView;

// The nine-grid's centre button: a picture ("shack") filling its bounds.
class KoLotteryButton : public Button {
  Q_OBJECT
 public:
  explicit KoLotteryButton(const QRectF& frame);
  ImageView* titleImageView() const { return m_titleImageView; }

 private:
  ImageView* m_titleImageView;
};
