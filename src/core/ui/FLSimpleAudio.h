#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// One prepared sound: a player on one file of the app's sounds.
class SoundPlayer : public QObject {
  Q_OBJECT
 public:
  // Makes the player ready to start from the beginning.
  virtual void prepareToPlay() = 0;
  virtual void play() = 0;
};

// The short sound effects of the shake games and the treasure-room dice. Each
// sound file gets one player, made on first use and kept in FLLocalCache under
// "<name>_<extension>" ("shake_mp3"); a cleared cache makes the next play load
// the file again. The user's two switches in FLClient decide whether the shake
// sound and the win and lose sounds play; the dice sound always plays.
//
// The players come from the media module, which is readied for sounds off the
// UI thread (MediaModule::soundModule()): a sound asked for before it is ready
// is skipped, never waited for, and prepare() readies it ahead of the sounds.
// With no audio output device the sounds are silent (one log line says so) and
// no player is made. A missing or unreadable file plays nothing. Tests replace
// the player factory with a double that records plays. Main thread only.
class FLSimpleAudio {
 public:
  // Makes a player for the sound file at `url` ("qrc:/sounds/shake.mp3"), or
  // nullptr when it cannot.
  using PlayerFactory = std::function<std::shared_ptr<SoundPlayer>(const QString& url)>;

  static FLSimpleAudio& defaultAudio();
  // Replaces the factory; an empty one restores the Qt Multimedia players.
  static void setPlayerFactory(PlayerFactory factory);

  // Readies the sound effects off the UI thread while one of the user's
  // switches is on (a shake about to be staged), so that its sounds play.
  void prepare();

  // "shake.mp3" while FLClient::enableShakeEffect().
  void playShakeEffect();
  // "cheers.mp3" / "lose.mp3" while FLClient::enablePrizeEffect().
  void playWinPrizeEffect();
  void playLoseEffect();
  // "shaking.wav", always.
  void playBoAwardEffect();

  // The prepared player of the sound file, from the cache or newly made;
  // nullptr when the file has no player.
  std::shared_ptr<SoundPlayer> getPlayerForResource(const QString& name, const QString& extension);

  // The cache key of a sound file: "shake_mp3".
  static QString cacheKey(const QString& name, const QString& extension);

 private:
  FLSimpleAudio() = default;
  void play(const QString& name, const QString& extension);
};
