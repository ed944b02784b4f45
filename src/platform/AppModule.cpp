/*
 * Loads a module library on demand and returns its entry function's result.
 */
#include "platform/AppModule.h"

#include <QLibrary>

#include "platform/PlatformLog.h"

void* AppModule::load(const char* path, const char* entry, const char* what) {
  QLibrary library(QString::fromLocal8Bit(path));
  // This hint keeps the library loaded after the QLibrary object goes out of scope, so whatever
  // the entry returns stays usable.
  library.setLoadHints(QLibrary::PreventUnloadHint);
  using Entry = void* (*)();
  const auto function = reinterpret_cast<Entry>(library.resolve(entry));
  if (!function) {
    qCWarning(lcPlatform).noquote() << what << "cannot be loaded:" << library.errorString();
    return nullptr;
  }
  return function();
}
