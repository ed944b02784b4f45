/*
 * Plays short named sound effects from the app's resources through one shared FLSimpleAudio. A
 * play request checks the user's switch in FLClient. getPlayerForResource then takes a cached
 * player, or makes one from the set factory or the media module, rewinds it and returns it for
 * play. Players live in FLLocalCache, so that cache decides when a file is loaded again. The
 * factory is process-wide state, read for every new player.
 */
#include "core/ui/FLSimpleAudio.h"

#include <QFile>
#include <QMutex>
#include <QUrl>

#include "core/model/FLClient.h"
#include "core/model/FLLocalCache.h"
#include "core/ui/UiLog.h"
#include "platform/MediaModule.h"

namespace {

// A player of the media module.
class MediaSoundPlayer : public SoundPlayer {
 public:
  explicit MediaSoundPlayer(std::unique_ptr<SoundEffectPlayer> player)
      : m_player(std::move(player)) {}
  // Rewinding rather than reloading makes a cached player start from the beginning on each fetch.
  void prepareToPlay() override { m_player->rewind(); }
  void play() override { m_player->play(); }

 private:
  std::unique_ptr<SoundEffectPlayer> m_player;
};

// A player of the media module once it is ready for sounds; none before
// (that sound is skipped) or without an audio output.
std::shared_ptr<SoundPlayer> makeMediaPlayer(const QString& url) {
  MediaModule* media = MediaModule::soundModule();
  // A null sound module means no player is made; the caller caches nothing, so a later play tries
  // again.
  if (!media) return nullptr;
  return std::make_shared<MediaSoundPlayer>(media->createSoundPlayer(QUrl(url)));
}

FLSimpleAudio::PlayerFactory& factory() {
  static FLSimpleAudio::PlayerFactory made;
  return made;
}

}  // namespace

FLSimpleAudio& FLSimpleAudio::defaultAudio() {
  static QMutex lock;
  QMutexLocker locked(&lock);
  // Made once under the lock and never deleted.
  static FLSimpleAudio* audio = new FLSimpleAudio;
  return *audio;
}

void FLSimpleAudio::setPlayerFactory(PlayerFactory made) {
  factory() = std::move(made);
}

void FLSimpleAudio::prepare() {
  // While a factory is set, the media module is not readied at all.
  if (factory()) return;
  const FLClient& client = FLClient::currentClient();
  if (client.enableShakeEffect() || client.enablePrizeEffect()) MediaModule::prepareSounds();
}

QString FLSimpleAudio::cacheKey(const QString& name, const QString& extension) {
  return name + QLatin1Char('_') + extension;
}

std::shared_ptr<SoundPlayer> FLSimpleAudio::getPlayerForResource(const QString& name,
                                                                 const QString& extension) {
  const QString key = cacheKey(name, extension);
  // A cached object of another type under the same key casts to null and is replaced below.
  auto player = std::dynamic_pointer_cast<SoundPlayer>(FLLocalCache::notCreateGetDataWithKey(key));
  if (!player) {
    const QString path = QStringLiteral(":/sounds/%1.%2").arg(name, extension);
    if (!QFile::exists(path)) {
      qCDebug(lcUi) << "no sound file" << path;
      return nullptr;
    }
    // The resource path ":/sounds/shake.mp3" becomes the URL "qrc:/sounds/shake.mp3".
    const QString url = QStringLiteral("qrc") + path;
    player = factory() ? factory()(url) : makeMediaPlayer(url);
    if (!player) return nullptr;
    FLLocalCache::defaultCache().setObjectForCache(player, key);
  }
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
  if (FLClient::currentClient().enablePrizeEffect()) play(QStringLiteral("lose"), "mp3");
}

void FLSimpleAudio::playBoAwardEffect() {
  play(QStringLiteral("shaking"), "wav");
}
