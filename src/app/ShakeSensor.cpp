#include "app/ShakeSensor.h"

#include "app/AppLog.h"

#ifdef FL_HAVE_SENSORS
#include <QAccelerometer>
#endif

ShakeSensor::ShakeSensor(std::function<void()> onShake) : m_onShake(std::move(onShake)) {
#ifdef FL_HAVE_SENSORS
  auto* sensor = new QAccelerometer(this);
  sensor->setAccelerationMode(QAccelerometer::Combined);
  if (!sensor->connectToBackend()) {
    qCInfo(lcApp) << "no accelerometer: shake from the keyboard or the menu";
    delete sensor;
    return;
  }
  m_sensor = sensor;
  connect(sensor, &QAccelerometer::readingChanged, this, [this] {
    const QAccelerometerReading* r = m_sensor->reading();
    if (!r) return;
    const double seconds = double(r->timestamp()) / 1e6;
    if (m_detector.addReading(r->x(), r->y(), r->z(), seconds) && m_onShake) m_onShake();
  });
  sensor->start();
#else
  qCInfo(lcApp) << "built without Qt Sensors: shake from the keyboard or the menu";
#endif
}

ShakeSensor::~ShakeSensor() = default;

bool ShakeSensor::isActive() const {
#ifdef FL_HAVE_SENSORS
  return m_sensor && m_sensor->isActive();
#else
  return false;
#endif
}
