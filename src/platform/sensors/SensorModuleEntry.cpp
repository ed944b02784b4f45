// The module's entry: the app loads this library when it sets up its shake
// sensor and reaches Qt Sensors through SensorModule.
#include <QAccelerometer>

#include "platform/SensorModule.h"

namespace {

class QtAccelerometer : public Accelerometer {
 public:
  // Owns the sensor and forwards each reading. Qt stamps readings in microseconds, so dividing by
  // 1e6 gives seconds (2 500 000 becomes 2.5).
  explicit QtAccelerometer(std::unique_ptr<QAccelerometer> sensor) : m_sensor(std::move(sensor)) {
    QObject::connect(m_sensor.get(), &QAccelerometer::readingChanged, m_sensor.get(), [this] {
      const QAccelerometerReading* r = m_sensor->reading();
      // A missing reading, or no callback set, drops the change.
      if (!r || !readingChanged) return;
      readingChanged(r->x(), r->y(), r->z(), double(r->timestamp()) / 1e6);
    });
  }
  void start() override { m_sensor->start(); }
  bool isActive() const override { return m_sensor->isActive(); }

 private:
  std::unique_ptr<QAccelerometer> m_sensor;
};

class QtSensorModule : public SensorModule {
 public:
  std::unique_ptr<Accelerometer> createAccelerometer() override {
    auto sensor = std::make_unique<QAccelerometer>();
    // Combined mode reports gravity together with the device's own movement.
    sensor->setAccelerationMode(QAccelerometer::Combined);
    // When no backend connects there is no accelerometer to use: nullptr is returned and the
    // sensor is freed with its unique_ptr.
    if (!sensor->connectToBackend()) return nullptr;
    return std::make_unique<QtAccelerometer>(std::move(sensor));
  }
};

}  // namespace

// Looked up by name once the library is loaded. It returns the one shared module as a SensorModule
// pointer, the type the caller must cast back to.
extern "C" Q_DECL_EXPORT void* fl_sensors_module() {
  static QtSensorModule module;
  return static_cast<SensorModule*>(&module);
}
