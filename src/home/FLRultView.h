#pragma once

#include "platform/ui/View.h"

class ImageView;
class Label;
class RulesTextView;

// The rules panel: kind 0 the treasure-room rules, kind 1 the shake rules,
// any other kind an empty text (title and size unchanged). The panel grows
// from its base frame by the kind's factors and is centred on the screen. The
// text runs from the top with 3-point line and 6-point paragraph spacing; the
// background stretches between its caps.
class FLRultView : public View {
  Q_OBJECT
 public:
  static const QString kRoomTitle;   // "博奖规则详细说明"
  static const QString kShakeTitle;  // "摇奖规则详细说明"
  static QString roomRules();
  static QString shakeRules();
  // The panel's frame before show(): 280 x 300 points.
  static QRectF baseFrame();

  FLRultView();
  void show(int kind);

  ImageView* backimageView() const { return m_back; }
  Label* contentTitleLabel() const { return m_title; }
  RulesTextView* contentTextView() const { return m_text; }

 protected:
  void layoutSubviews() override;

 private:
  ImageView* m_back;
  Label* m_title;
  RulesTextView* m_text;
};
