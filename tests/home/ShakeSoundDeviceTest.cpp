#include <gtest/gtest.h>

#include <QHash>

#include "ShakeTestSupport.h"
#include "platform/MediaModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Settle.h"
#include "platform/ui/SlowQuery.h"

namespace {

// A media module whose audio-output query takes 5 s (SlowQuery), as one does
// when the sound server does not answer. Its players count their plays.
class SlowSoundDevice : public MediaModule {
 public:
  static constexpr double kQuerySeconds = 5;

  bool hasAudioOutput() override {
    m_query.wait();
    return true;
  }
  void release() { m_query.release(); }
  std::unique_ptr<SoundEffectPlayer> createSoundPlayer(const QUrl& url) override {
    return std::make_unique<Player>(this, url.fileName());
  }
  bool hasCamera() override { return false; }
  std::unique_ptr<CameraFeed> createCamera(int) override { return nullptr; }

  // Plays of the sound file named like "shake.mp3".
  int plays(const QString& file) const { return m_plays.value(file); }

 private:
  class Player : public SoundEffectPlayer {
   public:
    Player(SlowSoundDevice* device, const QString& file) : m_device(device), m_file(file) {}
    void rewind() override {}
    void play() override { ++m_device->m_plays[m_file]; }

   private:
    SlowSoundDevice* m_device;
    QString m_file;
  };

  SlowQuery m_query{kQuerySeconds};
  QHash<QString, int> m_plays;
};

// The home's shake with the app's own sound players, their module loaded
// through the slow device.
class ShakeSoundDeviceTest : public ShakeTest {
 protected:
  void SetUp() override {
    ShakeTest::SetUp();
    FLClient::currentClient().setUserGuidStepName(QString());
    FLSimpleAudio::setPlayerFactory({});
    MediaModule::setLoader([this] { return &device; });
  }
  void TearDown() override {
    device.release();
    MediaModule::setLoader({});
    ShakeTest::TearDown();
  }
  static ShakeResultView* panel() {
    ShakeAwardView* overlay = ShakeAwardView::existingShakeAward();
    return overlay ? overlay->existingResultView() : nullptr;
  }
  // The wheel as the overlay stages it: the drop, the disc growing in, the
  // spin, and the pause before the result.
  static constexpr double kWheelToResult = ShakeAwardView::kDropToScale +
                                           ShakeAwardView::kScaleToSpin + DiscView::kSpinSeconds +
                                           ShakeAwardView::kSpinToRemove;
  // Frames until the clock reads `seconds` later than now: time the UI
  // thread was held counts, as the user waits through it.
  static void untilClockPasses(double seconds) {
    const double end = AnimationClock::now() + seconds;
    while (AnimationClock::now() < end - 1e-9)
      advance(std::min(1.0 / 60, end - AnimationClock::now()));
  }
  // Whether the user sees the result panel, once it has settled: what was won
  // shown, and its shake-again button where a tap reaches it. (The panel's
  // particle layer lies over all of it, drawing nothing for goods; the kit's
  // visibility check counts it as a cover.)
  bool panelSeen() {
    ShakeResultView* shown = panel();
    if (!shown || !Settle::settle()) return false;
    for (const View* v = shown->getPrizeName(); v; v = v->superview())
      if (v->isHidden() || v->presentationAlpha() < 0.01) return false;
    Button* again = shown->continueShake();
    const QPointF centre = again->convertRect(again->bounds(), window.get()).center();
    return shown->getPrizeName()->text() == "代金券" && !again->isHidden() &&
           Touch::hitView(window.get(), centre) == again;
  }

  SlowSoundDevice device;
};

}  // namespace

// The first shake of the app's run readies the sounds while the sound device
// takes 5 s to answer: the wheel spins and its result panel shows on time,
// the shake sound that was not ready is skipped, and once the device has
// answered the next shake plays it.
TEST_F(ShakeSoundDeviceTest, WheelResultOnTimeWhileTheSoundDeviceHangs) {
  HomeADListViewController* screen = openSignedInHome();
  ASSERT_NE(screen, nullptr);
  scriptShake(shakeReply("1", "0", "3"));  // "代金券", goods
  ASSERT_TRUE(shakeAndWait(screen));
  untilClockPasses(kWheelToResult + 1.0 / 60);
  ASSERT_NE(panel(), nullptr) << "no result panel " << kWheelToResult
                              << " s after the wheel appeared";
  ASSERT_TRUE(panelSeen());
  EXPECT_EQ(device.plays("shake.mp3"), 0);

  device.release();
  ASSERT_TRUE(Settle::until([] { return MediaModule::soundsReadied(); }));
  ASSERT_NE(MediaModule::soundModule(), nullptr);
  ASSERT_FALSE(panel()->continueShake()->isHidden());
  const int before = shakeRequests();
  ASSERT_TRUE(Touch::tap(panel()->continueShake()));
  ShakeHost* host = screen->shakeHost();
  ASSERT_TRUE(
      waitFor([&] { return shakeRequests() > before && !host->isInFlight(host->currentAdvId()); }));
  untilClockPasses(kWheelToResult + 1.0 / 60);
  ASSERT_TRUE(panelSeen());
  EXPECT_EQ(device.plays("shake.mp3"), 1);
}
