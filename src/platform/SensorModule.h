#pragma once

#include <functional>
#include <memory>

// The accelerometer comes from Qt Sensors, whose backends bring D-Bus with
// them: linked into the app they would be loaded at every start. It is made
// by a module of its own (fl_sensors, see AppModule), loaded when the app
// sets up its shake sensor. The module is built only where Qt Sensors is
// installed; without it the app has no accelerometer.

// The machine's accelerometer, gravity included, in m/s².
class Accelerometer {
 public:
  virtual ~Accelerometer() = default;
  virtual void start() = 0;
  virtual bool isActive() const = 0;

  // Each reading, with its time in seconds on the sensor's own clock.
  std::function<void(double x, double y, double z, double seconds)> readingChanged;
};

class SensorModule {
 public:
  virtual ~SensorModule() = default;
  // The accelerometer, connected to its backend; nullptr when the machine has
  // none.
  virtual std::unique_ptr<Accelerometer> createAccelerometer() = 0;

  // The module, loaded on the first call (the application must exist);
  // nullptr when the app was built without Qt Sensors or the module cannot be
  // loaded (logged).
  static SensorModule* shared();
};
