#pragma once

// The screens of the home area, registered with the storyboard registry. The
// app calls registerScreens() once at start, after the shell's own screens:
// a static library would drop objects that only register themselves, so the
// registration is an explicit call.
namespace HomeScreens {

// ("HomeAD", "HomeADListNav"): the home ad list, a placeholder for now. A
// screen already registered under those names is kept.
void registerScreens();

}  // namespace HomeScreens
