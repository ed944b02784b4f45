#pragma once

#include <QObject>
#include <functional>

#include "app/ShakeDetector.h"

class QAccelerometer;

// The phone's shake on a machine with an accelerometer (Qt Sensors): readings
// go through a ShakeDetector and each shake calls `onShake`. Without the
// Sensors module, or without an accelerometer, it does nothing.
class ShakeSensor : public QObject {
  Q_OBJECT
 public:
  explicit ShakeSensor(std::function<void()> onShake);
  ~ShakeSensor() override;
  bool isActive() const;

 private:
  std::function<void()> m_onShake;
  ShakeDetector m_detector;
  QAccelerometer* m_sensor = nullptr;
};
