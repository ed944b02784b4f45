/*
 * Loads the sensors module once; builds without FL_SENSORS_MODULE always return nullptr.
 */
#include "platform/SensorModule.h"

#include "platform/AppModule.h"

SensorModule* SensorModule::shared() {
#ifdef FL_SENSORS_MODULE
  static SensorModule* const module = static_cast<SensorModule*>(
      AppModule::load(FL_SENSORS_MODULE, "fl_sensors_module", "the sensors module"));
  return module;
#else
  return nullptr;
#endif
}
