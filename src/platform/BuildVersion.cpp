/*
 * Stores the compiled-in build version on the application object and reads it back from there.
 */
#include "platform/BuildVersion.h"

#include <QCoreApplication>
#include <QVariant>

namespace {
constexpr char kProperty[] = "buildVersion";
}  // namespace

namespace BuildVersion {

QString compiledIn() {
  return QStringLiteral(FL_APP_BUILD);
}

QString current() {
  QCoreApplication* app = QCoreApplication::instance();
  // Before the application object exists, the compiled-in value is returned and nothing is stored.
  if (!app) return compiledIn();
  const QString version = app->property(kProperty).toString();
  if (!version.isEmpty()) return version;
  app->setProperty(kProperty, compiledIn());
  return compiledIn();
}

}  // namespace BuildVersion
