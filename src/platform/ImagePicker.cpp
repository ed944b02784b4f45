/*
 * Keeps the shared picker, created as a DesktopImagePicker at first use and again after
 * setShared(nullptr), and reads a chosen file into a PickedImage.
 */
#include "platform/ImagePicker.h"

#include <QImageReader>

#include "platform/DesktopImagePicker.h"
#include "platform/PlatformLog.h"

namespace {

std::shared_ptr<ImagePicker>& sharedPicker() {
  static std::shared_ptr<ImagePicker> picker;
  return picker;
}

}  // namespace

ImagePicker& ImagePicker::shared() {
  if (!sharedPicker()) sharedPicker() = std::make_shared<DesktopImagePicker>();
  return *sharedPicker();
}

void ImagePicker::setShared(std::shared_ptr<ImagePicker> picker) {
  sharedPicker() = std::move(picker);
}

PickedImage ImagePicker::readImageFile(const QString& path) {
  QImageReader reader(path);
  // Applies the file's orientation metadata, so a photo taken sideways comes out upright.
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) {
    qCInfo(lcPlatform).noquote() << "picked file is not a readable picture:"
                                 << reader.errorString();
    // The image is null and the reason goes only to the log.
    return PickedImage{PickedImage::Outcome::Unreadable, QImage()};
  }
  return PickedImage{PickedImage::Outcome::Picked, image};
}
