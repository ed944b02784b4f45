#include "platform/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString& rootOverride() {
  static QString root = qEnvironmentVariable("FL_APP_HOME");
  return root;
}

QString ensure(const QString& path) {
  QDir().mkpath(path);
  return path;
}

QString located(QStandardPaths::StandardLocation where, const QString& sub) {
  if (!rootOverride().isEmpty()) return ensure(rootOverride() + "/" + sub);
  return ensure(QStandardPaths::writableLocation(where));
}

}  // namespace

namespace AppPaths {

QString documents() {
  return located(QStandardPaths::AppDataLocation, "documents");
}
QString caches() {
  return located(QStandardPaths::CacheLocation, "caches");
}
QString settings() {
  return located(QStandardPaths::AppConfigLocation, "settings");
}
void setRoot(const QString& root) {
  rootOverride() = root;
}
QString root() {
  return rootOverride();
}

}  // namespace AppPaths
