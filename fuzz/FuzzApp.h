#pragma once

#include <QString>
#include <functional>

// What every fuzz target sets up once per process: a Qt core application, the
// app's files in a private temporary folder (removed at exit) and the main
// queue on its manual clock, so nothing runs on a wall-clock timer.
namespace FuzzApp {

// `gui` makes a QGuiApplication (offscreen): values that need one, such as
// images read from an archive, can then be made as in the app.
void init(bool gui = false);

// Runs the event loop and the manual main queue until `done` is true, for at
// most `maxTurns` turns; false when `done` never became true.
bool spin(const std::function<bool()>& done, int maxTurns = 200);

// The private temporary folder.
QString root();

}  // namespace FuzzApp
