#pragma once

#include <QString>

class Image;

// The general pasteboard (the system clipboard).
namespace Pasteboard {

QString string();
// An empty string empties the pasteboard's text.
void setString(const QString& text);
void setImage(const Image& image);

}  // namespace Pasteboard
