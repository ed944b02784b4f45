#pragma once

#include "platform/ImagePicker.h"

// The desktop's picker: no camera; the photo library is a file dialog that
// shows picture files only.
class DesktopImagePicker : public ImagePicker {
 public:
  bool isSourceTypeAvailable(SourceType source) const override {
    return source == SourceType::PhotoLibrary;
  }
  void pick(SourceType source, QObject* presenter,
            std::function<void(const PickedImage&)> completion) override;

  // The dialog's name filter: every format Qt reads.
  static QString nameFilter();
};
