#pragma once

#include <QHash>
#include <QString>

// The outside kits' settings, read from "kits.ini" beside the loaded server
// settings (see config/kits.ini): the social kit's keys and addresses, the
// platforms' web share pages, the push service's address and the
// customer-service e-mail. Deployment values, never compiled in; a missing
// value is empty.
struct KitSettings {
  QString appKey;
  QString wechatAppId;
  QString qqAppId;
  QString qqAppKey;
  QString yixinAppKey;
  QString downloadURL;
  QString downloadSite;
  QString weiboUid;
  // Kit platform name -> web share page pattern.
  QHash<QString, QString> webSharePages;
  QString pushServiceURL;
  QString serviceEmail;

  // The settings as loaded (read once).
  static const KitSettings& shared();
  // Reads the file; a missing or unreadable file gives empty values.
  static KitSettings load(const QString& path);
  // Replaces the shared values (tests).
  static void setShared(const KitSettings& settings);
  // "kits.ini" beside the server settings file.
  static QString defaultPath();
};
