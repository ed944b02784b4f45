#include <gtest/gtest.h>

#include <QFile>
#include <QImageWriter>

#include "TestEnv.h"
#include "platform/DesktopImagePicker.h"
#include "platform/ImagePicker.h"

class ImagePickerTest : public AppFilesTest {};

// A picked file: a picture is read upright as its metadata says; a file that
// is no picture, or none at all, is Unreadable.
TEST_F(ImagePickerTest, ReadsPicturesUpright) {
  const QString dir = TestEnv::appRoot();
  QImage wide(20, 10, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  QImageWriter writer(dir + "/turned.jpg", "jpeg");
  const bool turns = writer.supportsOption(QImageIOHandler::ImageTransformation);
  writer.setTransformation(QImageIOHandler::TransformationRotate90);
  ASSERT_TRUE(writer.write(wide));
  const PickedImage turned = ImagePicker::readImageFile(dir + "/turned.jpg");
  ASSERT_TRUE(turned.picked());
  EXPECT_EQ(turned.image.size(), turns ? QSize(10, 20) : QSize(20, 10));

  QFile text(dir + "/notes.png");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture at all");
  text.close();
  for (const QString& path : {dir + "/notes.png", dir + "/missing.jpg", QString()})
    EXPECT_EQ(ImagePicker::readImageFile(path).outcome, PickedImage::Outcome::Unreadable)
        << path.toStdString();
}

// The desktop has no camera: only the photo library, through a dialog whose
// filter lists picture files.
TEST_F(ImagePickerTest, DesktopOffersTheLibraryOnly) {
  DesktopImagePicker picker;
  EXPECT_FALSE(picker.isSourceTypeAvailable(ImagePicker::SourceType::Camera));
  EXPECT_TRUE(picker.isSourceTypeAvailable(ImagePicker::SourceType::PhotoLibrary));
  EXPECT_TRUE(DesktopImagePicker::nameFilter().contains("*.jpg"));
  EXPECT_TRUE(DesktopImagePicker::nameFilter().contains("*.png"));
}
