#include "platform/MediaModule.h"

#include "platform/AppModule.h"

MediaModule* MediaModule::shared() {
  static MediaModule* const module = static_cast<MediaModule*>(
      AppModule::load(FL_MEDIA_MODULE, "fl_media_module", "the media module"));
  return module;
}
