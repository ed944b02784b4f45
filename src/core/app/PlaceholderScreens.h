#pragma once

// PLACEHOLDERS until the home list and the left menu are built: plain screens
// registered under ("HomeAD", "HomeADListNav") and ("LeftMenu",
// "LeftMenuViewController") so that the shell runs. The real screens register
// under the same names and replace these.
namespace PlaceholderScreens {

void registerPlaceholders();

}  // namespace PlaceholderScreens
