/*
 * Loads the position module once, on the first shared() call, and keeps that result.
 */
#include "platform/PositionModule.h"

#include "platform/AppModule.h"

PositionModule* PositionModule::shared() {
  static PositionModule* const module = static_cast<PositionModule*>(
      AppModule::load(FL_POSITION_MODULE, "fl_position_module", "the position module"));
  return module;
}
