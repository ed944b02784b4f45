#pragma once

#include "home/HomeShell.h"

// The screens of the home area, registered with the storyboard registry. The
// app calls registerScreens() once at start with the shell's hooks: a static
// library would drop objects that only register themselves, so the
// registration is an explicit call.
namespace HomeScreens {

// ("HomeAD", "HomeADListNav"): the home ad list under its navigation controller.
// ("SellerDetail", "SellerDetailNav"): the ad and shop detail under its
// navigation controller (presented); ("SellerDetail",
// "SellerDetailViewController"): the detail alone (pushed). Fills
// Routes::shopDetail.
void registerScreens(const HomeShell& shell = HomeShell());

// The games the shake host stages awards with (("HomeAD",
// "TigerShakeViewController"), ("HomeAD", "NineViewController")) and the coin
// and miss effects of its result panel; part of registerScreens().
void registerGames();

}  // namespace HomeScreens
