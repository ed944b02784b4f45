#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <atomic>

#include "TestEnv.h"
#include "core/model/FLClient.h"
#include "core/model/FLLocalCache.h"
#include "core/ui/FLSimpleAudio.h"
#include "platform/MediaModule.h"
#include "platform/ui/Settle.h"

namespace {

bool onMainThread() {
  return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// A media module that answers at once, with or without an audio output; it
// notes the threads it is asked on and counts its players and their plays.
class CountingMedia : public MediaModule {
 public:
  bool output = true;
  std::atomic<int> queries = 0;
  std::atomic<bool> queriedOnMainThread = false;
  bool playerOffMainThread = false;

  bool hasAudioOutput() override {
    ++queries;
    if (onMainThread()) queriedOnMainThread = true;
    return output;
  }
  std::unique_ptr<SoundEffectPlayer> createSoundPlayer(const QUrl& url) override {
    if (!onMainThread()) playerOffMainThread = true;
    ++m_players[url.fileName()];
    return std::make_unique<Player>(this, url.fileName());
  }
  bool hasCamera() override { return false; }
  std::unique_ptr<CameraFeed> createCamera(int) override { return nullptr; }

  int players(const QString& file) const { return m_players.value(file); }
  int plays(const QString& file) const { return m_plays.value(file); }

 private:
  class Player : public SoundEffectPlayer {
   public:
    Player(CountingMedia* media, const QString& file) : m_media(media), m_file(file) {}
    void rewind() override {}
    void play() override { ++m_media->m_plays[m_file]; }

   private:
    CountingMedia* m_media;
    QString m_file;
  };
  QHash<QString, int> m_players;
  QHash<QString, int> m_plays;
};

// The sound effects with the app's own players, their module loaded through
// the counting double.
class SoundEffectsTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    FLClient::resetCurrentClient();
    FLLocalCache::defaultCache().resetCache();
    FLSimpleAudio::setPlayerFactory({});
    MediaModule::setLoader([this] {
      ++loads;
      return &media;
    });
  }
  void TearDown() override {
    MediaModule::setLoader({});
    FLLocalCache::defaultCache().resetCache();
    FLClient::resetCurrentClient();
    AppFilesTest::TearDown();
  }
  static FLSimpleAudio& audio() { return FLSimpleAudio::defaultAudio(); }

  CountingMedia media;
  std::atomic<int> loads = 0;
};

}  // namespace

// The first sound starts readying the module off the UI thread and is
// skipped; once the answer is in, sounds play from one player each, made on
// the main thread.
TEST_F(SoundEffectsTest, FirstSoundReadiesTheModuleAndIsSkipped) {
  FLClient::currentClient().setEnableShakeEffect(true);
  audio().playShakeEffect();
  EXPECT_EQ(media.plays("shake.mp3"), 0);
  ASSERT_TRUE(Settle::until([] { return MediaModule::soundsReadied(); }));
  audio().playShakeEffect();
  audio().playShakeEffect();
  EXPECT_EQ(media.plays("shake.mp3"), 2);
  EXPECT_EQ(media.players("shake.mp3"), 1);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(media.queries, 1);
  EXPECT_FALSE(media.queriedOnMainThread);
  EXPECT_FALSE(media.playerOffMainThread);
}

// Readying ahead of the sounds: nothing while both of the user's switches are
// off; with one on, the module is ready before the first sound, which plays.
// Without an audio output the sounds stay silent and no player is made.
TEST_F(SoundEffectsTest, PrepareFollowsTheSwitchesAndTheDevice) {
  FLClient& client = FLClient::currentClient();
  client.setEnableShakeEffect(false);
  client.setEnablePrizeEffect(false);
  audio().prepare();
  audio().playWinPrizeEffect();
  ASSERT_TRUE(Settle::settle());
  EXPECT_FALSE(MediaModule::soundsReadied());
  EXPECT_EQ(loads, 0);

  client.setEnablePrizeEffect(true);
  audio().prepare();
  ASSERT_TRUE(Settle::until([] { return MediaModule::soundsReadied(); }));
  audio().playWinPrizeEffect();
  EXPECT_EQ(media.plays("cheers.mp3"), 1);

  MediaModule::setLoader([this] {
    media.output = false;
    return &media;
  });
  FLLocalCache::defaultCache().resetCache();
  audio().prepare();
  ASSERT_TRUE(Settle::until([] { return MediaModule::soundsReadied(); }));
  audio().playLoseEffect();
  audio().playBoAwardEffect();
  EXPECT_EQ(MediaModule::soundModule(), nullptr);
  EXPECT_EQ(media.players("lose.mp3") + media.players("shaking.wav"), 0);
}
