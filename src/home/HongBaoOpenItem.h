#pragma once

#include "platform/ui/View.h"

class ImageView;
class Label;

// The envelope that opens inside the red-envelope pop-up: type 1 (coins)
// plays "hongbao_open_yb_0" to "_5", type 2 (cash) "hongbao_open_xj_0" to
// "_5", once in 1.0 s, and stays open; other types have no frames. The prize
// text shows 1.0 s after the opening starts, whatever the type.
class HongBaoOpenItem : public View {
  Q_OBJECT
 public:
  static constexpr double kOpenSeconds = 1.0;
  static constexpr int kFrames = 6;
  static constexpr double kWidth = 240;
  static constexpr double kHeight = 300;
  // The frame prefix of a type; empty for types without frames.
  static QString framePrefix(int type);

  HongBaoOpenItem();

  void setHongBaoType(int type);
  void setPrizeInfo(const QString& text);
  void startOpen();

  int type() const { return m_type; }
  // Only stores the type; the frames stay those of the last setHongBaoType.
  void setType(int type) { m_type = type; }
  ImageView* hongBaoImageView() const { return m_hongBaoImageView; }
  Label* prize() const { return m_prize; }

 private:
  ImageView* m_hongBaoImageView;
  Label* m_prize;
  int m_type = 0;
};
