#pragma once

#include <QString>

// The user-feedback kit. The app only gives it its key at launch; the desktop
// kit keeps the key and records no voice notes.
namespace FeedbackKit {

void setAppKey(const QString& key);
QString appKey();

}  // namespace FeedbackKit
