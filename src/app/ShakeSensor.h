#pragma once

#include <functional>
#include <memory>

#include "app/ShakeDetector.h"

class Accelerometer;

// The phone's shake on a machine with an accelerometer (Qt Sensors, through
// the sensors module: SensorModule): readings go through a ShakeDetector and
// each shake calls `onShake`. Without the module, or without an
// accelerometer, it does nothing.
class ShakeSensor {
 public:
  explicit ShakeSensor(std::function<void()> onShake);
  ~ShakeSensor();
  bool isActive() const;

 private:
  std::function<void()> m_onShake;
  ShakeDetector m_detector;
  std::unique_ptr<Accelerometer> m_sensor;
};
