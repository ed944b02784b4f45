/*
 * Reads the outside kits' settings from "kits.ini" into a KitSettings value and keeps one shared
 * copy, loaded on the first shared() call. load() fills a fresh value; defaultPath() finds the
 * file beside whatever server settings file is loaded; setShared() replaces the copy that every
 * later shared() call returns.
 */
#include "core/net/KitSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <optional>

#include "core/net/NetLog.h"
#include "core/net/ServerSettings.h"

namespace {
// Empty until shared() loads it or setShared() fills it; a function-local static, so it exists
// before its first use.
std::optional<KitSettings>& sharedSettings() {
  static std::optional<KitSettings> settings;
  return settings;
}
}  // namespace

QString KitSettings::defaultPath() {
  QString server = ServerSettings::shared().filePath();
  // Before any server settings were loaded filePath() is empty, so the file is looked for beside
  // the sample settings instead.
  if (server.isEmpty()) server = ServerSettings::sampleFile();
  return QFileInfo(server).absoluteDir().filePath(QStringLiteral("kits.ini"));
}

KitSettings KitSettings::load(const QString& path) {
  KitSettings out;
  // A missing file only warns: every field stays empty, and shared() keeps that empty result
  // without reading the file again.
  if (!QFileInfo::exists(path)) {
    qCWarning(lcNet).noquote() << "no kit settings at" << path;
    return out;
  }
  QSettings file(path, QSettings::IniFormat);
  // A value with commas reads as a list; join it back.
  auto text = [&](const QString& key) {
    const QVariant value = file.value(key);
    return (value.typeId() == QMetaType::QStringList ? value.toStringList().join(',')
                                                     : value.toString())
        .trimmed();
  };
  file.beginGroup(QStringLiteral("social"));
  out.appKey = text("app_key");
  out.wechatAppId = text("wechat_app_id");
  out.qqAppId = text("qq_app_id");
  out.qqAppKey = text("qq_app_key");
  out.yixinAppKey = text("yixin_app_key");
  out.downloadURL = text("download_url");
  out.downloadSite = text("download_site");
  out.weiboUid = text("weibo_uid");
  file.endGroup();
  file.beginGroup(QStringLiteral("web_share"));
  // Each key in the group names one platform; a key with an empty page is left out, so
  // webSharePages holds only usable pages.
  for (const QString& platform : file.childKeys()) {
    const QString page = text(platform);
    if (!page.isEmpty()) out.webSharePages.insert(platform, page);
  }
  file.endGroup();
  // Keys with a group prefix, read outside any group, so beginGroup is not needed for these two.
  out.pushServiceURL = file.value(QStringLiteral("push/service_url")).toString().trimmed();
  out.serviceEmail = file.value(QStringLiteral("feedback/service_email")).toString().trimmed();
  return out;
}

// Loads on the first call only; later calls return the same value even if the file changes.
const KitSettings& KitSettings::shared() {
  auto& settings = sharedSettings();
  if (!settings) settings = load(defaultPath());
  return *settings;
}

void KitSettings::setShared(const KitSettings& settings) {
  sharedSettings() = settings;
}
