#pragma once

#include <QString>

// Where the app keeps its files. By default the platform's standard locations;
// a root folder (FL_APP_HOME, or setRoot in tests) puts everything below it.
// Each folder is made on first use and kept owner-only (0700).
namespace AppPaths {

QString documents();
QString caches();
QString settings();

// Makes every path live below `root` (documents/, caches/, settings/).
// An empty root goes back to the standard locations.
void setRoot(const QString& root);
QString root();

}  // namespace AppPaths
