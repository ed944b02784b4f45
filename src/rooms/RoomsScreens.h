#pragma once

// The treasure rooms: the lobby ("BoAwardNav"/"BoAward"), the rooms and the
// user's room history, registered with the storyboard under their names.
namespace RoomsScreens {
void registerScreens();

// The unopened and opened rooms and the history ("BoAwardHistory").
void registerRoomScreens();
}  // namespace RoomsScreens
