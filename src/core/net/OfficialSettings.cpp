/*
 * Reads the service's official accounts, addresses and offer-wall values from "official.ini" and
 * keeps one shared copy. shared() loads it on its first call; load() only returns a fresh value,
 * and setShared() replaces the copy later shared() calls return.
 */
#include "core/net/OfficialSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <optional>

#include "core/net/NetLog.h"
#include "core/net/ServerSettings.h"

namespace {
std::optional<OfficialSettings>& sharedSettings() {
  static std::optional<OfficialSettings> settings;
  return settings;
}
}  // namespace

// Before any server settings file was loaded filePath() is empty, so "official.ini" is looked for
// beside the sample settings file.
QString OfficialSettings::defaultPath() {
  QString server = ServerSettings::shared().filePath();
  if (server.isEmpty()) server = ServerSettings::sampleFile();
  return QFileInfo(server).absoluteDir().filePath(QStringLiteral("official.ini"));
}

OfficialSettings OfficialSettings::load(const QString& path) {
  OfficialSettings out;
  // A missing file only warns; the returned value has every field empty, and shared() keeps it.
  if (!QFileInfo::exists(path)) {
    qCWarning(lcNet).noquote() << "no official settings at" << path;
    return out;
  }
  QSettings file(path, QSettings::IniFormat);
  // Every key is read from the [official] group; the lambda trims surrounding spaces.
  file.beginGroup(QStringLiteral("official"));
  auto text = [&](const char* key) { return file.value(QLatin1String(key)).toString().trimmed(); };
  out.weiboAccount = text("weibo_account");
  out.wechatAccount = text("wechat_account");
  out.website = text("website");
  out.hotline = text("hotline");
  out.qqGroup = text("qq_group");
  out.qqGroupKey = text("qq_group_key");
  out.offerWallBase = text("offer_wall_base");
  out.offerWallAppId = text("offer_wall_app_id");
  out.downloadPage = text("download_page");
  out.downloadShort = text("download_short");
  return out;
}

// Loads once, on the first call; later calls return the same value.
const OfficialSettings& OfficialSettings::shared() {
  auto& settings = sharedSettings();
  if (!settings) settings = load(defaultPath());
  return *settings;
}

void OfficialSettings::setShared(const OfficialSettings& settings) {
  sharedSettings() = settings;
}
