#pragma once

#include <QString>

// What the app tells the server about the device it runs on.
namespace DeviceInfo {

// An identifier that stays the same for this device: made once (a random
// UUID, upper case) and kept in the settings folder. A missing or unreadable
// file gets a new one.
QString identifier();

// The operating system's version text ("12", "22.04"...).
QString systemVersion();

// The device's model text and its localized form.
QString model();
QString localizedModel();

// The device's name as its owner set it (the host name here).
QString name();

}  // namespace DeviceInfo
