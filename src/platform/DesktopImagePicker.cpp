/*
 * Lets the user pick a picture file from the photo library in a file dialog and reads the chosen
 * file into a PickedImage. The camera source is answered with an empty PickedImage (Cancelled)
 * posted to the main queue. In both paths the completion runs after pick() returns.
 */
#include "platform/DesktopImagePicker.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

#include "platform/MainQueue.h"
#include "platform/PlatformLog.h"

QString DesktopImagePicker::nameFilter() {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  // Each readable format becomes a pattern; for example, the formats png and jpg give *.png *.jpg
  // inside the label's parentheses.
  return QStringLiteral("图片 (%1)").arg(patterns.join(QLatin1Char(' ')));
}

void DesktopImagePicker::pick(SourceType source, QObject* presenter,
                              std::function<void(const PickedImage&)> completion) {
  if (!isSourceTypeAvailable(source)) {
    qCInfo(lcPlatform) << "no camera on this computer";
    MainQueue::main().post([completion = std::move(completion)] {
      if (completion) completion(PickedImage{});
    });
    return;
  }
  // Over the presenting screen's window (screens are not widgets themselves).
  QWidget* parent = qobject_cast<QWidget*>(presenter);
  // Without a widget presenter, the dialog sits over the active window, or has no parent when no
  // window is active.
  if (!parent) parent = QApplication::activeWindow();
  auto* dialog = new QFileDialog(parent, QStringLiteral("选择图片"),
                                 QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                 nameFilter());
  // The dialog frees itself once closed; the guard lets the handler check that it still exists
  // before reading its selection.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  QPointer<QFileDialog> guard(dialog);
  QObject::connect(dialog, &QFileDialog::finished, dialog,
                   [guard, completion = std::move(completion)](int result) {
                     const QStringList files = guard ? guard->selectedFiles() : QStringList();
                     // Only an accepted dialog with a file gets read; any other end gives the
                     // default PickedImage, which is Cancelled.
                     const PickedImage picked = result == QDialog::Accepted && !files.isEmpty()
                                                    ? readImageFile(files.first())
                                                    : PickedImage{};
                     if (completion) completion(picked);
                   });
  // open() shows the dialog window-modally and returns at once; the result comes through finished.
  dialog->open();
}
