#pragma once

#include <QColor>
#include <functional>

#include "platform/ui/View.h"

// An on/off switch: a rounded track, tinted when on, and a white knob that
// slides across. A tap toggles it (animated) and calls valueChanged; setOn()
// from code does not. 51 x 31 points when made without a size.
class Switch : public View {
  Q_OBJECT
 public:
  static constexpr double kWidth = 51;
  static constexpr double kHeight = 31;
  static constexpr double kAnimationDuration = 0.25;

  explicit Switch(const QRectF& frame = QRectF());

  bool isOn() const { return m_on; }
  void setOn(bool on, bool animated = false);
  QColor onTintColor() const { return m_onTint; }
  void setOnTintColor(const QColor& color);
  View* knob() const { return m_knob; }

  std::function<void(Switch*)> valueChanged;

  bool isControl() const override { return true; }
  void touchBegan(const QPointF& point) override;
  void touchEnded(const QPointF& point) override;
  void touchCancelled() override { m_tracking = false; }

 protected:
  void layoutSubviews() override;

 private:
  void applyState();

  View* m_knob;
  bool m_on = false;
  bool m_tracking = false;
  QColor m_onTint = QColor(0x4c, 0xd9, 0x64);
};
