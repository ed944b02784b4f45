#pragma once

#include <QString>

class ViewController;

// The treasure rooms: the lobby ("BoAwardNav"/"BoAward"), the rooms and the
// user's room history, registered with the storyboard under their names.
namespace RoomsScreens {
void registerScreens();

// The unopened and opened rooms and the history ("BoAwardHistory").
void registerRoomScreens();
// Pushes the detail of a room's prize ("PrizeDetail"/"PrizeDetailsViewController",
// source 2, the prize message id as prize and exchange id) from `from`.
bool pushPrizeDetail(ViewController* from, const QString& prizemessageid);
}  // namespace RoomsScreens
