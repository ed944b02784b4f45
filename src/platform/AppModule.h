#pragma once

// Some of the app's parts are modules of their own, loaded on first use
// rather than at start: the libraries behind them (Chromium for web pages, Qt
// Multimedia with its audio and codec libraries for sounds and the camera, Qt
// Positioning for the device's position, Qt Sensors for the accelerometer,
// QtKeychain with D-Bus for the password, zbar for QR codes)
// would otherwise cost every start of the app their loading time and memory.
namespace AppModule {

// Loads the module at `path` (where the build put it; nothing else is ever
// loaded in its place) and returns what its exported function `entry`
// returns, or nullptr when it cannot be loaded (logged with `what`). The
// module stays loaded.
void* load(const char* path, const char* entry, const char* what);

}  // namespace AppModule
