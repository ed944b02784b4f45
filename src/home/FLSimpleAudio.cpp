/*
 * Plays short sound effects from the app's resources, keeping one cached player per name and
 * extension. getPlayerForResource looks the player up in the local cache. On a miss it checks that
 * the resource file exists, builds a player through the installed factory or as a Qt Multimedia
 * player, and caches it. Every returned player is readied first. The effect helpers check the
 * current client's sound switches before playing.
 */
#include "home/FLSimpleAudio.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMutex>
#include <QUrl>

#include "core/model/FLClient.h"
#include "core/model/FLLocalCache.h"
#include "home/HomeLog.h"

namespace {

// A Qt Multimedia player with its own audio output.
class MediaSoundPlayer : public SoundPlayer {
 public:
  explicit MediaSoundPlayer(const QString& url) {
    m_player.setAudioOutput(&m_output);
    m_player.setSource(QUrl(url));
  }
  void prepareToPlay() override {
    m_player.stop();
    m_player.setPosition(0);
  }
  void play() override { m_player.play(); }

 private:
  QAudioOutput m_output;
  QMediaPlayer m_player;
};

std::shared_ptr<SoundPlayer> makeMediaPlayer(const QString& url) {
  // The check runs once per process; with no audio output device, every later call returns no
  // player and nothing more is logged.
  static bool silent = [] {
    if (!QMediaDevices::audioOutputs().isEmpty()) return false;
    qCInfo(lcHome) << "no audio output device: sound effects are silent";
    return true;
  }();
  if (silent) return nullptr;
  return std::make_shared<MediaSoundPlayer>(url);
}

FLSimpleAudio::PlayerFactory& factory() {
  static FLSimpleAudio::PlayerFactory made;
  return made;
}

}  // namespace

FLSimpleAudio& FLSimpleAudio::defaultAudio() {
  static QMutex lock;
  QMutexLocker locked(&lock);
  // The instance is made once under the lock and never freed.
  static FLSimpleAudio* audio = new FLSimpleAudio;
  return *audio;
}

void FLSimpleAudio::setPlayerFactory(PlayerFactory made) {
  factory() = std::move(made);
}

QString FLSimpleAudio::cacheKey(const QString& name, const QString& extension) {
  return name + QLatin1Char('_') + extension;
}

std::shared_ptr<SoundPlayer> FLSimpleAudio::getPlayerForResource(const QString& name,
                                                                 const QString& extension) {
  const QString key = cacheKey(name, extension);
  // The cache holds generic objects, and an entry that is not a SoundPlayer counts as a miss.
  auto player = std::dynamic_pointer_cast<SoundPlayer>(FLLocalCache::notCreateGetDataWithKey(key));
  if (!player) {
    const QString path = QStringLiteral(":/sounds/%1.%2").arg(name, extension);
    // A missing resource returns null before any player is made, so nothing is cached for it.
    if (!QFile::exists(path)) {
      qCDebug(lcHome) << "no sound file" << path;
      return nullptr;
    }
    // For example, ":/sounds/shake.mp3" becomes the URL "qrc:/sounds/shake.mp3".
    const QString url = QStringLiteral("qrc") + path;
    // An installed factory replaces the Qt Multimedia player; a null result is neither cached nor
    // played.
    player = factory() ? factory()(url) : makeMediaPlayer(url);
    if (!player) return nullptr;
    FLLocalCache::defaultCache().setObjectForCache(player, key);
  }
  // Even a cached player is readied; the Qt player stops and seeks to 0, so a repeat starts from
  // the beginning.
  player->prepareToPlay();
  return player;
}

void FLSimpleAudio::play(const QString& name, const QString& extension) {
  if (auto player = getPlayerForResource(name, extension)) player->play();
}

void FLSimpleAudio::playShakeEffect() {
  if (FLClient::currentClient().enableShakeEffect()) play(QStringLiteral("shake"), "mp3");
}

void FLSimpleAudio::playWinPrizeEffect() {
  if (FLClient::currentClient().enablePrizeEffect()) play(QStringLiteral("cheers"), "mp3");
}

void FLSimpleAudio::playLoseEffect() {
  // The lose sound follows the prize-sound switch, like the win sound.
  if (FLClient::currentClient().enablePrizeEffect()) play(QStringLiteral("lose"), "mp3");
}

void FLSimpleAudio::playBoAwardEffect() {
  // Plays whatever the client's sound switches are set to.
  play(QStringLiteral("shaking"), "wav");
}
