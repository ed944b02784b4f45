/*
 * Resolves the app's folders, either below an override root or at the standard locations, and
 * makes the folder on every lookup.
 */
#include "platform/AppPaths.h"

#include <QStandardPaths>

#include "platform/PrivateFile.h"

namespace {

QString& rootOverride() {
  // This is read from FL_APP_HOME once, on first use; setRoot replaces it afterwards.
  static QString root = qEnvironmentVariable("FL_APP_HOME");
  return root;
}

// Every folder the app keeps files in is private to its user.
QString ensure(const QString& path) {
  PrivateFile::makeFolder(path);
  return path;
}

QString located(QStandardPaths::StandardLocation where, const QString& sub) {
  // With a root, only `sub` counts (root /tmp/x gives /tmp/x/caches); without one, `sub` is
  // unused.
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
