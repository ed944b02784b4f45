#pragma once

#include <QString>

// The service's official accounts and addresses and the offer wall's
// service, read from "official.ini" beside the loaded server settings (see
// config/official.ini). Deployment values, never compiled in; a missing value
// is empty.
struct OfficialSettings {
  QString weiboAccount;
  QString wechatAccount;
  QString website;
  QString hotline;
  QString qqGroup;
  QString qqGroupKey;
  QString offerWallBase;
  QString offerWallAppId;
  QString downloadPage;   // the app's download page (in shared texts)
  QString downloadShort;  // its short address (the link of a share)

  // The settings as loaded (read once; load() reads again).
  static const OfficialSettings& shared();
  // Reads the file; a missing or unreadable file gives empty values.
  static OfficialSettings load(const QString& path);
  // Replaces the shared values (tests).
  static void setShared(const OfficialSettings& settings);
  // "official.ini" beside the server settings file.
  static QString defaultPath();
};
