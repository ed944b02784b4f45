#pragma once

#include <QString>
#include <QVariantMap>

// An announcement pushed to the app: the text the home list's bar scrolls.
struct PushAnnouncement {
  QString content;

  // The announcement of a push message's payload ("content"); empty content
  // when the payload carries none.
  static PushAnnouncement fromPayload(const QVariantMap& payload) {
    return {payload.value(QStringLiteral("content")).toString()};
  }
};
