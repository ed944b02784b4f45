#pragma once

#include <QString>
#include <functional>

// The sounds the games ask for, by the names of the app's sound player
// ("shake" is the shake sound, which follows the user's shake-sound switch).
// The app's player is installed at start; without one nothing plays. Tests
// install a recorder, so they never depend on real playback.
namespace GameSounds {

inline const QString kShake = QStringLiteral("shake");

using Player = std::function<void(const QString& name)>;
void setPlayer(Player player);
void play(const QString& name);
inline void playShakeEffect() {
  play(kShake);
}

}  // namespace GameSounds
