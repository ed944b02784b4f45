/*
 * Shared fixtures for the shake tests. FakeSoundPlayer and SoundRecorder install a player factory
 * into FLSimpleAudio and count plays per sound file. The reply builders produce shake server
 * replies whose winprize is DES-encrypted with the endpoint's key, and shakeModel decodes them
 * with that same key. ShakeTest resets the cache, silences audio, pins both random sources and
 * turns the effect switches on in SetUp, then undoes this in TearDown. A test builds its
 * SoundRecorder after SetUp, so the recorder's factory replaces the silent one.
 */
#pragma once

#include <QDir>
#include <QStringList>
#include <memory>

#include "HomeTestSupport.h"
#include "api/HomeADEndpoints.h"
#include "core/model/FLLocalCache.h"
#include "core/model/FLNotificationNames.h"
#include "core/net/FLEncrypt.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLSideMenu.h"
#include "core/ui/FLSimpleAudio.h"
#include "home/DiscView.h"
#include "home/ShakeAwardView.h"
#include "home/ShakeHost.h"
#include "home/ShakeResultView.h"
#include "home/ShakeShareService.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Label.h"

// A sound player that only counts.
class FakeSoundPlayer : public SoundPlayer {
 public:
  explicit FakeSoundPlayer(const QString& url) : url(url) {}
  void prepareToPlay() override { ++prepares; }
  void play() override { ++plays; }
  QString url;
  int prepares = 0;
  int plays = 0;
};

// Every player made, in order; the factory is installed while it lives.
struct SoundRecorder {
  SoundRecorder() {
    // The factory captures `this`, so the recorder must outlive every call to it; the destructor
    // swaps it out. `made` holds shared owners, so counts stay readable after the audio code drops
    // its player.
    FLSimpleAudio::setPlayerFactory([this](const QString& url) {
      auto player = std::make_shared<FakeSoundPlayer>(url);
      made << player;
      return player;
    });
  }
  // Puts the silent factory back, so the rest of the test still makes no players;
  // ShakeTest::TearDown later clears the factory entirely.
  ~SoundRecorder() { FLSimpleAudio::setPlayerFactory(silent()); }
  // No player at all: tests never open an audio device.
  static FLSimpleAudio::PlayerFactory silent() {
    return [](const QString&) { return std::shared_ptr<SoundPlayer>(); };
  }
  // Plays of the sound file named like "shake.mp3".
  int plays(const QString& file) const {
    int n = 0;
    for (const auto& p : made)
      if (p->url.endsWith("/" + file)) n += p->plays;
    return n;
  }
  int players(const QString& file) const {
    int n = 0;
    for (const auto& p : made)
      if (p->url.endsWith("/" + file)) ++n;
    return n;
  }
  QList<std::shared_ptr<FakeSoundPlayer>> made;
};

// A side-menu container whose shown side the test sets.
class FakeSideMenu : public FLSideMenu {
 public:
  void showLeftViewController(bool) override { mode = SideMode::Left; }
  void hideSideViewController(bool) override { mode = SideMode::None; }
  SideMode sideMode() const override { return mode; }
  SideMode mode = SideMode::None;
};

// Shake replies as the server sends them.
inline QString shakeKey() {
  return HomeADEndpoints::kGetShakeData.keys().desKey;
}
inline QVariantMap award(const QString& type, const QString& name, const QString& mom = {}) {
  QVariantMap a{{"advtype", type}, {"tuntablename", name}};
  // A default (null) mom leaves the key out, while an explicit "" inserts an empty value. The
  // classifier cases rely on that difference.
  if (!mom.isNull()) a.insert("tuntablenameMom", mom);
  return a;
}
inline QVariantList eightAwards() {
  return {award("1", "10摇币"), award("0", "谢谢参与"), award("2", "代金券"),
          award("5", "50摇币"), award("3", "精美礼品"), award("6", "礼包"),
          award("7", "现金"),   award("8", "彩票")};
}
inline QVariantMap shakeReply(const QString& style, const QString& status, const QString& winprize,
                              const QVariantList& awards = eightAwards(),
                              const QString& remain = "2") {
  QVariantMap reply{{"status", status},
                    {"shakestyle", style},
                    {"msg", status == "0" ? QStringLiteral("恭喜您摇中了")
                                          : QStringLiteral("您在该活动的摇奖次数已用完")},
                    {"remaincount", remain},
                    {"allcount", "3"},
                    {"shopname", "味道小馆"},
                    {"tips", "奖品已放入您的奖池"},
                    {"data", awards}};
  // A null winprize omits the key. Any other value, an empty one included, is encrypted under the
  // same key shakeModel uses.
  if (!winprize.isNull()) reply.insert("winprize", *FLEncrypt::desEncrypt(winprize, shakeKey()));
  return reply;
}
// The record the overlay stages, as the host builds it.
inline ShakeAdvModel shakeModel(const QVariantMap& reply) {
  return ShakeAdvModel::initWithDic(reply, shakeKey());
}

// The home list against the sandbox with the shake pieces reset.
class ShakeTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    FLLocalCache::defaultCache().resetCache();
    FLSimpleAudio::setPlayerFactory(SoundRecorder::silent());
    // The disc start angle is fixed here; the wheel tests expect startDegrees() of 5 from it.
    DiscView::randomSource() = [] { return quint32(725); };  // 5 degrees
    ShakeResultView::randomSource() = [] { return 1u; };
    ShakeShareService::shared() = ShakeShareService();
    FLClient::currentClient().setEnableShakeEffect(true);
    FLClient::currentClient().setEnablePrizeEffect(true);
  }
  void TearDown() override {
    // Removing the overlay first stops its timed steps from running into the next test.
    ShakeAwardView::destory();
    ShakeShareService::shared() = ShakeShareService();
    FLSideMenu::setCurrent(nullptr);
    FLSimpleAudio::setPlayerFactory({});
    FLLocalCache::defaultCache().resetCache();
    HomeTest::TearDown();
  }
  // Signed in, the home list in view with its cards.
  HomeADListViewController* openSignedInHome() {
    // Returns null on the first step that fails, so callers only need ASSERT_NE.
    if (!signInSandbox()) return nullptr;
    HomeADListViewController* screen = openHome();
    return waitForAds(screen) ? screen : nullptr;
  }
  int shakeRequests() const {
    int n = 0;
    // Counts every request the sandbox has received so far; callers compare before and after
    // values rather than absolute counts.
    for (const HttpRequest& request : sandbox.server.received())
      if (request.path.endsWith("getShakeData.do")) ++n;
    return n;
  }
  void scriptShake(const QVariantMap& reply) {
    sandbox.server.script("/wlp/moprize_618/getShakeData.do", SandboxServer::json(reply));
  }
  // Shakes the card in view and waits until the host has handled the reply.
  bool shakeAndWait(HomeADListViewController* screen) {
    const int before = shakeRequests();
    NotificationCenter::defaultCenter().post(kFLNotificationShakeEvent);
    ShakeHost* host = screen->shakeHost();
    // Both conditions are needed. Before the request goes out, the host is not yet in flight, so a
    // check on that alone would pass at once.
    return waitFor(
        [&] { return shakeRequests() > before && !host->isInFlight(host->currentAdvId()); });
  }
  static QStringList alertTexts() {
    QStringList texts;
    for (FLAlertView* alert : FLAlertView::alertsOnScreen())
      texts << alert->msgLabel()->text();
    return texts;
  }
  QImage saveShake(const QString& name) {
    const QImage image = window->grab().toImage();
    // mkpath creates the shake folder on first use; an existing folder is left as it is.
    QDir().mkpath(TestEnv::outputDir() + "/shake");
    image.save(TestEnv::outputDir() + "/shake/" + name);
    return image;
  }
};
