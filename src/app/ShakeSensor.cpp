/*
 * Connects the platform accelerometer to a ShakeDetector: each reading is fed in, and a completed
 * shake calls the stored callback. With no sensors module or no accelerometer, construction logs
 * and leaves m_sensor empty, so isActive answers false.
 */
#include "app/ShakeSensor.h"

#include "app/AppLog.h"
#include "platform/SensorModule.h"

ShakeSensor::ShakeSensor(std::function<void()> onShake) : m_onShake(std::move(onShake)) {
  SensorModule* sensors = SensorModule::shared();
  if (!sensors) {
    qCInfo(lcApp) << "no Qt Sensors: shake from the keyboard or the menu";
    return;
  }
  m_sensor = sensors->createAccelerometer();
  if (!m_sensor) {
    qCInfo(lcApp) << "no accelerometer: shake from the keyboard or the menu";
    return;
  }
  m_sensor->readingChanged = [this](double x, double y, double z, double seconds) {
    if (m_detector.addReading(x, y, z, seconds) && m_onShake) m_onShake();
  };
  m_sensor->start();
}

ShakeSensor::~ShakeSensor() = default;

bool ShakeSensor::isActive() const {
  return m_sensor && m_sensor->isActive();
}
