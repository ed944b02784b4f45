/*
 * Thin wrappers over the application clipboard: reading and setting its text, and putting an
 * Image's pixmap on it.
 */
#include "platform/ui/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/ui/Image.h"

namespace Pasteboard {

QString string() {
  return QGuiApplication::clipboard()->text();
}

void setString(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

void setImage(const Image& image) {
  QGuiApplication::clipboard()->setPixmap(image.pixmap());
}

}  // namespace Pasteboard
