/*
 * Drives a head-image pick from the sheet to JPEG bytes. showActionSheetRootVC stores the screen
 * weakly and shows the sheet. A tapped index is mapped to a source, showAsType opens the picker
 * over the stored screen, and picked encodes the result asynchronously. Cancel, an unavailable
 * source, an unreadable file and a finished encoding each call end(), which runs `finished`. The
 * sheet and picker callbacks hold the helper through QPointer, so a destroyed helper ignores late
 * answers.
 */
#include "usercentre/PhotoTakeHelper.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/ViewController.h"
#include "usercentre/HeadImageJpeg.h"
#include "usercentre/UserCentreLog.h"
#include "usercentre/UsercentreForm.h"

const QString PhotoTakeHelper::kUnreadableText = QStringLiteral("图片无法读取");

namespace {
bool hasCamera() {
  return ImagePicker::shared().isSourceTypeAvailable(ImagePicker::SourceType::Camera);
}
}  // namespace

// The order here must match sourceForIndex. With a camera, index 0 is the camera and 1 the
// library; without one, index 0 is the library.
QStringList PhotoTakeHelper::sheetButtons(bool camera) {
  if (camera) return {QStringLiteral("拍照"), QStringLiteral("从相册选取")};
  return {QStringLiteral("从相册选取")};
}

std::optional<ImagePicker::SourceType> PhotoTakeHelper::sourceForIndex(int index, bool camera) {
  if (camera) {
    if (index == 0) return ImagePicker::SourceType::Camera;
    if (index == 1) return ImagePicker::SourceType::PhotoLibrary;
    return std::nullopt;
  }
  if (index == 0) return ImagePicker::SourceType::PhotoLibrary;
  return std::nullopt;
}

void PhotoTakeHelper::showActionSheetRootVC(ViewController* rootVC) {
  if (!rootVC) return;
  m_rootVC = rootVC;
  auto* sheet = new ActionSheet(QString(), sheetButtons(hasCamera()), QStringLiteral("取消"));
  QPointer<PhotoTakeHelper> self(this);
  sheet->clicked = [self](int index) {
    if (self) self->actionSheetClickedButtonAtIndex(index);
  };
  // A sheet that could not be shown still ends the choice, so `finished` runs.
  if (!sheet->show()) end();
}

void PhotoTakeHelper::actionSheetClickedButtonAtIndex(int index) {
  const auto source = sourceForIndex(index, hasCamera());
  if (!source) return end();
  showAsType(int(*source));
}

void PhotoTakeHelper::showAsType(int type) {
  if (type != int(ImagePicker::SourceType::Camera) &&
      type != int(ImagePicker::SourceType::PhotoLibrary))
    return end();
  const auto source = ImagePicker::SourceType(type);
  if (!m_rootVC || !ImagePicker::shared().isSourceTypeAvailable(source)) return end();
  QPointer<PhotoTakeHelper> self(this);
  ImagePicker::shared().pick(source, m_rootVC, [self](const PickedImage& image) {
    if (self) self->picked(image);
  });
}

void PhotoTakeHelper::picked(const PickedImage& image) {
  if (image.outcome == PickedImage::Outcome::Unreadable) {
    UsercentreForm::alert(kUnreadableText);
    return end();
  }
  if (!image.picked()) return end();
  // An empty encoding is only logged, and end() runs after the hand-over either way.
  HeadImageJpeg::encodeAsync(image.image, this, [this](const QByteArray& data) {
    if (data.isEmpty())
      qCWarning(lcUserCentre) << "picture could not be encoded";
    else if (m_photoTaken)
      m_photoTaken(data);
    end();
  });
}

void PhotoTakeHelper::end() {
  if (finished) finished();
}
