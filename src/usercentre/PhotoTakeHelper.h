#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/ImagePicker.h"
#include "platform/ui/ViewController.h"

// Asks where a picture comes from (a sheet: "拍照" when there is a camera,
// "从相册选取", "取消"), runs the image picker and hands the picture over as
// JPEG data of at most 4096 bytes (HeadImageJpeg). A file that is no readable
// picture is refused with "图片无法读取"; nothing is handed over then.
class PhotoTakeHelper : public QObject {
  Q_OBJECT
 public:
  static const QString kUnreadableText;  // "图片无法读取"

  // The sheet's buttons, without the cancel button.
  static QStringList sheetButtons(bool hasCamera);
  // The source a sheet index opens; nothing for cancel or any other index.
  static std::optional<ImagePicker::SourceType> sourceForIndex(int index, bool hasCamera);

  // Shows the sheet over `rootVC`; a null screen does nothing.
  void showActionSheetRootVC(ViewController* rootVC);
  void actionSheetClickedButtonAtIndex(int index);
  // The screen the picker shows over, without the sheet (held weakly).
  void setRootVC(ViewController* rootVC) { m_rootVC = rootVC; }
  // Opens the picker at once (1 camera, 2 photo library; other values and an
  // unavailable source do nothing) while the screen exists.
  void showAsType(int type);

  bool allowsEditing() const { return m_allowsEditing; }
  // Kept for the phone's cropping picker; the desktop's file dialog does not crop.
  void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
  void setPhotoTaken(std::function<void(const QByteArray&)> block) {
    m_photoTaken = std::move(block);
  }
  // Runs once the choice has ended: a picture handed over, a cancel, or a refusal.
  std::function<void()> finished;

 private:
  void picked(const PickedImage& image);
  void end();

  QPointer<ViewController> m_rootVC;
  bool m_allowsEditing = false;
  std::function<void(const QByteArray&)> m_photoTaken;
};
