/*
 * Keeps the one installed sound player in a function-local static. play forwards a name to it and
 * does nothing when none is installed.
 */
#include "home/GameSounds.h"

namespace {

GameSounds::Player& player() {
  static GameSounds::Player p;
  return p;
}

}  // namespace

namespace GameSounds {

void setPlayer(Player p) {
  player() = std::move(p);
}

void play(const QString& name) {
  if (player()) player()(name);
}

}  // namespace GameSounds
