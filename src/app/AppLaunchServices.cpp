#include "app/AppLaunchServices.h"

// One instance, built on first call and kept for the whole process.
AppLaunchServices& AppLaunchServices::shared() {
  static AppLaunchServices services;
  return services;
}
