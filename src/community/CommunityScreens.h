#pragma once

// The screens of the community and services area (rank lists, tasks, game
// centre, offer wall, friends, about, timeline, settle-in, location choice), registered with
// the storyboard registry under the names the side menu asks for. The app
// calls registerScreens() once at start; it also fills the community's routes
// (Routes::giveToFriend, adCodeScan, offerWall).
namespace CommunityScreens {

void registerScreens();

}  // namespace CommunityScreens
