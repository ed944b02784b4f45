#pragma once

#include <QString>

// The app's build version: the short version (QCoreApplication's
// applicationVersion) followed by the build number, e.g. "3.2.0.1". Each build
// handed to users has its own; the short version stays the same across the
// builds of one release.
namespace BuildVersion {

// The application object's "buildVersion" property. On first read it is set
// there from the build (FL_APP_BUILD, the FL_BUILD_NUMBER cache variable of
// CMake), so the application object carries both versions.
QString current();

// The version compiled in (FL_APP_BUILD).
QString compiledIn();

}  // namespace BuildVersion
