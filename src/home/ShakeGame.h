#pragma once

#include "api/ShakeAdvModel.h"

// How a shake game plugs into the shake host (ShakeHost).
//
// The server's reply names the game ("shakestyle"): "1" the prize wheel, which
// the overlay (ShakeAwardView) stages itself, "2" the slot machine and "3" the
// nine-grid, which are screens of the storyboard registry:
//   ("HomeAD", "TigerShakeViewController") and ("HomeAD", "NineViewController").
// A game screen derives from ViewController and from ShakeGame. The host makes
// it with Storyboard::instantiate, hands it the won award with setAward(),
// presents it as a pop-up (PopupTransition::DownAndOut) and waits for the game
// to say it has staged the award: the slot machine posts "tigerEnd"
// (FLLiteralNotifications::kTigerEnd), the nine-grid "nineEnd" (kNineEnd),
// with no object. The host then dismisses it (1.2 s later for the slot
// machine, at once for the nine-grid) and the overlay shows the result panel.
// A game turns shaking off when its view loads (FLClient::setShakeEnable).
//
// Until a game is registered, its style shows the result panel at once.
class ShakeGame {
 public:
  virtual ~ShakeGame() = default;
  // The won award: the reply's award list at `winprize` (counted from 1).
  virtual void setAward(const ShakeAdvModelItem& award) = 0;
};
