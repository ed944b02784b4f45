/*
 * Loads the web module on the first call and keeps that pointer, nullptr included.
 */
#include "platform/WebModule.h"

#include "platform/AppModule.h"

WebModule* WebModule::shared() {
  static WebModule* const module =
      static_cast<WebModule*>(AppModule::load(FL_WEB_MODULE, "fl_web_module", "the web module"));
  return module;
}
