#pragma once

// PLACEHOLDER until the home list is built: a plain screen registered under
// ("HomeAD", "HomeADListNav") so that the shell runs. The real screen
// registers under the same names and replaces it.
namespace PlaceholderScreens {

void registerPlaceholders();

}  // namespace PlaceholderScreens
