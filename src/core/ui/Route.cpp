/*
 * Keeps a process-wide list of route names paired with pointers to each route's filled flag, read
 * afresh by unfilled(), and logs unfilled opens before passing them to an optional handler.
 */
#include "core/ui/Route.h"

#include <QList>
#include <utility>

#include "core/ui/UiLog.h"

namespace {
struct Entry {
  const char* name;
  const bool* filled;
};
// Function-local statics are built on first use, so routes registering during static
// initialisation always find the list.
QList<Entry>& entries() {
  static QList<Entry> list;
  return list;
}
RouteRegistry::MissingHandler& missingHandler() {
  static RouteRegistry::MissingHandler handler;
  return handler;
}
}  // namespace

void RouteRegistry::add(const char* name, const bool* filled) {
  entries().append(Entry{name, filled});
}

QStringList RouteRegistry::unfilled() {
  QStringList out;
  for (const Entry& e : entries())
    if (!*e.filled) out << QString::fromLatin1(e.name);
  return out;
}

void RouteRegistry::setMissingHandler(MissingHandler handler) {
  missingHandler() = std::move(handler);
}

void RouteRegistry::reportMissing(const char* name, const char* screen) {
  qCInfo(lcUi).noquote() << "route not filled:" << name << "->" << screen;
  if (missingHandler()) missingHandler()(QString::fromLatin1(name), QString::fromLatin1(screen));
}
