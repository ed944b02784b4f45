#pragma once

#include "platform/ui/View.h"

class ImageView;

// The picture at the head of the prize detail table: as wide as the screen
// and 8/15 of that high; the loading picture shows centred until the
// prize's picture arrives.
class PrizeImageView : public View {
  Q_OBJECT
 public:
  static constexpr float kHeightRatio = 0.53333336f;

  PrizeImageView();
  void updateImage(const QString& url);
  ImageView* prizeImageView() const { return m_image; }

 private:
  ImageView* m_image;
};
