#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QtMath>

#include "ShakeTestSupport.h"
#include "core/model/FLNotificationNames.h"
#include "home/AlertViewController.h"
#include "home/EffectCrying.h"
#include "home/EffectGold.h"
#include "home/EffectPackage.h"
#include "home/HomeScreens.h"
#include "home/ShakeOutcome.h"
#include "home/TipLoginGIFView.h"
#include "home/TipSeeMerchantGIFView.h"
#include "home/TipShakeGIFView.h"
#include "home/UIParticleView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace {

class ShakeViewsTest : public ShakeTest {
 protected:
  // The overlay staging `reply` as the host does, for a wheel (tag 1) or at
  // once (tag 3).
  ShakeAwardView* stage(const QVariantMap& reply, int tag) {
    ShakeAwardView* award = ShakeAwardView::defaultShakeAward();
    award->setCurrentModel(shakeModel(reply));
    award->judgeResultViewWithTag(tag, "1001");
    return award;
  }
};

// Award i sits at i * 45 + 22.5 degrees clockwise from 3 o'clock on the
// circle of 0.35 x the face's height, turned by the angle + 90; the ninth
// falls on the first; a second list replaces the first; kinds pick icons.
TEST_F(ShakeViewsTest, WheelIconPlacement) {
  DiscView disc;
  const double r = disc.cornerRadius();
  EXPECT_DOUBLE_EQ(r, 0.35 * disc.imageDisc()->bounds().height());
  QStringList kinds{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  disc.setAwards(kinds);
  ASSERT_EQ(disc.iconViews().size(), 9);
  const QPointF centre = disc.imageDisc()->bounds().center();
  for (int i : {0, 2, 7}) {
    const double a = qDegreesToRadians(i * 45 + 22.5);
    const QPointF expected = centre + r * QPointF(qCos(a), qSin(a));
    const QPointF got = disc.iconViews().at(i)->center();
    EXPECT_NEAR(got.x(), expected.x(), 1e-6) << i;
    EXPECT_NEAR(got.y(), expected.y(), 1e-6) << i;
  }
  // Entry 2 lies just past straight down, towards the left.
  EXPECT_LT(disc.iconViews().at(2)->center().x(), centre.x());
  EXPECT_GT(disc.iconViews().at(2)->center().y(), centre.y());
  EXPECT_EQ(disc.iconViews().at(8)->center(), disc.iconViews().at(0)->center());
  const QTransform turned = disc.iconViews().at(0)->transform();
  EXPECT_NEAR(qRadiansToDegrees(qAtan2(turned.m12(), turned.m11())), 112.5, 1e-6);

  disc.setAwards({"0", "12"});
  ASSERT_EQ(disc.iconViews().size(), 2);
  EXPECT_EQ(disc.imageDisc()->subviews().count(), 2 + 1);  // the icons and the pointer

  const QList<QPair<QString, QString>> icons{
      {"1", "yb"}, {"5", "yb"},  {"2", "jp"}, {"3", "jq"},  {"4", "jq"},  {"6", "xl"}, {"7", "xj"},
      {"8", "cp"}, {"9", "czk"}, {"0", "xx"}, {"12", "xx"}, {"-1", "xx"}, {"", "xx"}};
  for (const auto& [kind, image] : icons)
    EXPECT_EQ(DiscView::imageNameForAward(kind), image) << kind.toStdString();

  disc.setRemainCount("3", "5");
  EXPECT_EQ(disc.remainCountLabel()->text(), "剩余次数\n3/5");
}

// The wheel run on the manual clock: coin 0-1 s, disc from 0.4 s, sound and
// spin from 0.9 s (5.5 s), panel and disc fade 1.0 s after the stop.
TEST_F(ShakeViewsTest, WheelTimeline) {
  SoundRecorder sounds;
  ShakeAwardView* award = stage(shakeReply("1", "0", "1"), 1);
  QPointer<DiscView> disc = award->existingDisc();
  ASSERT_NE(disc, nullptr);
  EXPECT_FALSE(FLClient::currentClient().shakeEnable());
  EXPECT_FALSE(disc->imageCoin()->isHidden());
  EXPECT_TRUE(disc->imageDisc()->isHidden());
  advance(0.35);
  EXPECT_TRUE(disc->imageDisc()->isHidden());
  EXPECT_LT(disc->imageCoin()->presentationFrame().center().y(), disc->discCenter().y() + 200);
  advance(0.1);  // 0.45
  EXPECT_FALSE(disc->imageDisc()->isHidden());
  EXPECT_TRUE(disc->imagePointer()->isHidden());
  EXPECT_EQ(sounds.plays("shake.mp3"), 0);
  advance(0.5);  // 0.95
  EXPECT_FALSE(disc->imagePointer()->isHidden());
  EXPECT_EQ(sounds.plays("shake.mp3"), 1);
  EXPECT_TRUE(disc->hasBlock());
  EXPECT_DOUBLE_EQ(disc->startDegrees(), 5);
  EXPECT_DOUBLE_EQ(disc->endDegrees(), 3712.5);
  advance(5.4);  // 6.35: still spinning
  EXPECT_TRUE(disc->hasBlock());
  advance(1.0);  // 7.35: stopped, waiting
  EXPECT_FALSE(disc->hasBlock());
  EXPECT_EQ(award->existingResultView(), nullptr);
  advance(0.1);  // 7.45
  ASSERT_NE(award->existingResultView(), nullptr);
  EXPECT_EQ(award->existingDisc(), nullptr);
  ASSERT_FALSE(disc.isNull());  // fading away
  advance(0.6);
  EXPECT_TRUE(disc.isNull());
  // The panel's effect and sound come after its 1 s pop-in.
  EXPECT_FALSE(award->existingResultView()->isEffectStarted());
  advance(0.5);
  EXPECT_TRUE(award->existingResultView()->isEffectStarted());
  EXPECT_EQ(sounds.plays("cheers.mp3"), 1);
}

// The pointer rests on the centre of sector winprize - 1; a ninth award
// wraps onto the first sector.
TEST_F(ShakeViewsTest, WheelEndAngles) {
  QVariantList nine = eightAwards();
  nine << award("2", "第九份");
  struct Case {
    QString winprize;
    QVariantList awards;
    double end;
  };
  for (const Case& c : {Case{"1", eightAwards(), 3712.5}, Case{"8", eightAwards(), 4027.5},
                        Case{"9", nine, 4072.5}}) {
    SCOPED_TRACE(c.winprize.toStdString());
    ShakeAwardView* overlay = stage(shakeReply("1", "0", c.winprize, c.awards), 1);
    advance(1.0);
    ASSERT_NE(overlay->existingDisc(), nullptr);
    EXPECT_DOUBLE_EQ(overlay->existingDisc()->endDegrees(), c.end);
    EXPECT_EQ(overlay->toIndex(), c.winprize.toInt() - 1);
    ShakeAwardView::destory();
    advance(0.1);
  }
  EXPECT_EQ(std::fmod(4072.5, 360), std::fmod(3712.5, 360));
}

// The spin's block runs once; once the overlay is gone nothing more runs.
TEST_F(ShakeViewsTest, StepsStopWhenTheOverlayGoes) {
  DiscView disc;
  int calls = 0;
  bool finished = true;
  disc.rotateAnimeStopTo(0, [&](bool f) { ++calls, finished = f; });
  disc.imagePointer()->removeAnimation("spin");
  advance(6);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(finished);

  stage(shakeReply("1", "0", "2"), 1);
  advance(3);
  ShakeAwardView::destory();
  advance(8);
  EXPECT_EQ(ShakeAwardView::existingShakeAward(), nullptr);
}

// The outcome of a reply: headline, effect, texts and buttons.
TEST_F(ShakeViewsTest, OutcomeClassifier) {
  using K = ShakeOutcome::Kind;
  struct Case {
    const char* name;
    QVariantList awards;
    QString winprize, remain;
    unsigned bit;
    K kind;
    QString headline, name_, count;
    bool pair;
  };
  const QString msg = "您在该活动的摇奖次数已用完";
  const QList<Case> cases{
      {"coins",
       {award("1", "100摇币")},
       "1",
       "1",
       1,
       K::Coins,
       "shake_getcaisheng",
       "喜中摇币",
       "100 个 x1倍",
       true},
      {"coins with times",
       {award("5", "共50摇币", "2倍")},
       "1",
       "0",
       1,
       K::Coins,
       "shake_getcaisheng",
       "喜中摇币",
       "50 个 x2倍",
       false},
      {"goods small",
       {award("3", "精美礼品", "")},
       "1",
       "1",
       0,
       K::Goods,
       "shake_littleSp",
       "精美礼品",
       "一份",
       true},
      {"goods 2 bit 1",
       {award("2", "代金券", "两张")},
       "1",
       "0",
       1,
       K::Goods,
       "shake_getSt",
       "代金券",
       "两张",
       false},
      {"goods 2 bit 0",
       {award("2", "代金券")},
       "1",
       "0",
       2,
       K::Goods,
       "shake_luckly",
       "代金券",
       "一份",
       false},
      {"lost with none left",
       {award("0", "谢谢参与")},
       "1",
       "0",
       1,
       K::Lost,
       "shake_nextTimeLuck",
       ShakeOutcome::kLostText,
       "",
       true},
      {"winprize 0", {award("2", "x")}, "0", "2", 1, K::Refused, "", msg, "", false},
      {"winprize empty", {award("2", "x")}, "", "2", 1, K::Refused, "", msg, "", false},
      {"winprize past the list", {award("2", "x")}, "2", "2", 1, K::Refused, "", msg, "", false},
      {"type 10", {award("10", "x")}, "1", "2", 1, K::Refused, "", msg, "", false},
      {"type -1", {award("-1", "x")}, "1", "2", 1, K::Refused, "", msg, "", false},
      {"no data", {}, "1", "2", 1, K::Refused, "", msg, "", false},
      {"empty name", {award("2", " ")}, "1", "2", 1, K::Refused, "", msg, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVariantMap reply = shakeReply("1", "0", c.winprize, c.awards, c.remain);
    reply.insert("msg", msg);
    if (c.awards.isEmpty()) reply.remove("data");
    const ShakeOutcome o = ShakeOutcome::classify(shakeModel(reply), c.bit);
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.headlineImage, c.headline);
    EXPECT_EQ(o.prizeName, c.name_);
    EXPECT_EQ(o.prizeCount, c.count);
    EXPECT_EQ(o.showAgainPair, c.pair);
  }
}

// The panel's side effects: a coin win shows its amount in f7c722 only when
// the effect starts and asks for the user's balance; goods raise the
// new-prize badge by one; the refused panel cries with the lose sound.
TEST_F(ShakeViewsTest, ResultPanelEffects) {
  HomeScreens::registerGames();
  SoundRecorder sounds;
  int infoChanged = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, kFLNotificationForUserInfoChanged,
                                                  [&](const Notification&) { ++infoChanged; });
  ShakeAwardView* overlay = stage(shakeReply("2", "0", "1", {award("1", "100摇币")}, "0"), 3);
  ShakeResultView* panel = overlay->existingResultView();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(infoChanged, 1);
  EXPECT_EQ(panel->getPrizeCount()->text(), "100 个 x1倍");
  EXPECT_EQ(panel->getPrizeCount()->textColor(), QColor("#f7c722"));
  EXPECT_TRUE(panel->getPrizeCount()->isHidden());
  EXPECT_FALSE(panel->nextAdv()->isHidden());
  EXPECT_TRUE(panel->continueShake()->isHidden());
  EXPECT_EQ(panel->provideByText(), "由 味道小馆 提供");
  EXPECT_TRUE(panel->shareView()->isHidden());
  advance(0.95);
  EXPECT_TRUE(panel->getPrizeCount()->isHidden());
  EXPECT_EQ(sounds.plays("cheers.mp3"), 0);
  advance(0.1);
  EXPECT_FALSE(panel->getPrizeCount()->isHidden());
  EXPECT_FALSE(panel->shareView()->isHidden());
  EXPECT_EQ(sounds.plays("cheers.mp3"), 1);
  // The coin effect of the games area, and its coin shower.
  EXPECT_NE(dynamic_cast<EffectGold*>(panel->effectView()), nullptr);
  EXPECT_TRUE(panel->particleView()->emitter().isEmitting());
  NotificationCenter::defaultCenter().removeObserver(&owner);

  const int badge = FLClient::currentClient().prizePoolTipCount();
  overlay = stage(shakeReply("2", "0", "1", {award("3", "精美礼品", "")}, "1"), 3);
  EXPECT_EQ(FLClient::currentClient().prizePoolTipCount(), badge + 1);
  panel = overlay->existingResultView();
  EXPECT_FALSE(panel->continueShake()->isHidden());
  EXPECT_TRUE(panel->nextAdv()->isHidden());
  advance(1.1);
  EXPECT_NE(dynamic_cast<EffectPackage*>(panel->effectView()), nullptr);

  overlay->setCurrentModel(shakeModel(shakeReply("1", "1", {})));
  overlay->startShakeAnimationWithError();
  advance(1.5);
  panel = overlay->existingResultView();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(dynamic_cast<EffectCrying*>(panel->effectView()), nullptr);
  EXPECT_EQ(sounds.plays("lose.mp3"), 1);
}

// The switches: the shake sound follows enableShakeEffect, win and lose
// follow enablePrizeEffect, the dice sound always plays. One player per file,
// made again after the cache was cleared.
TEST_F(ShakeViewsTest, SoundSwitchMatrix) {
  struct Case {
    bool shake, prize;
    int shakePlays, winPlays, losePlays, dicePlays;
  };
  for (const Case& c : {Case{true, true, 1, 1, 1, 1}, Case{true, false, 1, 0, 0, 1},
                        Case{false, true, 0, 1, 1, 1}, Case{false, false, 0, 0, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.shake << c.prize);
    FLLocalCache::defaultCache().resetCache();
    SoundRecorder sounds;
    FLClient::currentClient().setEnableShakeEffect(c.shake);
    FLClient::currentClient().setEnablePrizeEffect(c.prize);
    FLSimpleAudio& audio = FLSimpleAudio::defaultAudio();
    audio.playShakeEffect();
    audio.playWinPrizeEffect();
    audio.playLoseEffect();
    audio.playBoAwardEffect();
    EXPECT_EQ(sounds.plays("shake.mp3"), c.shakePlays);
    EXPECT_EQ(sounds.plays("cheers.mp3"), c.winPlays);
    EXPECT_EQ(sounds.plays("lose.mp3"), c.losePlays);
    EXPECT_EQ(sounds.plays("shaking.wav"), c.dicePlays);
    // A switch that is off loads nothing.
    EXPECT_EQ(sounds.players("cheers.mp3"), c.prize ? 1 : 0);
  }

  FLLocalCache::defaultCache().resetCache();
  SoundRecorder sounds;
  FLClient::currentClient().setEnableShakeEffect(true);
  FLSimpleAudio::defaultAudio().playShakeEffect();
  FLSimpleAudio::defaultAudio().playShakeEffect();
  EXPECT_EQ(sounds.players("shake.mp3"), 1);
  EXPECT_EQ(sounds.plays("shake.mp3"), 2);
  EXPECT_EQ(sounds.made.first()->prepares, 2);
  EXPECT_NE(FLLocalCache::notCreateGetDataWithKey("shake_mp3"), nullptr);
  FLLocalCache::defaultCache().resetCache();
  FLSimpleAudio::defaultAudio().playShakeEffect();
  EXPECT_EQ(sounds.players("shake.mp3"), 2);
  EXPECT_EQ(sounds.made.last()->plays, 1);
  // A file the app does not carry has no player.
  EXPECT_EQ(FLSimpleAudio::defaultAudio().getPlayerForResource("nothing", "mp3"), nullptr);
}

// The panel's events: buttons send their keys, a tap outside the panel
// closes, a tap inside does nothing.
TEST_F(ShakeViewsTest, ResultPanelEvents) {
  QStringList events;
  auto* panel = ShakeResultView::shakeResultView();
  Application::addViewToFront(panel);
  auto model = std::make_shared<const ShakeAdvModel>(
      shakeModel(shakeReply("1", "0", "1", {award("0", "谢谢参与")}, "0")));
  panel->fadeIn(model, [&](const QString& e) { events << e; });
  advance(2);
  Touch::tap(panel->continueShake());
  Touch::tap(panel->nextAdvSort());
  Touch::tap(panel->sinaShare());
  Touch::tap(panel->weixinShare());
  Touch::tap(panel->moreShareButton());
  Touch::tap(panel->headBack());
  Touch::tap(panel, QPointF(5, 5));
  EXPECT_EQ(events, (QStringList{"kShakeAgian", "kNextAdv", "sinaWeibo", "weiChatTimeLine",
                                 "kShareMore", "kCloseAward"}));
  panel->dispose();
}

}  // namespace

// Every coin award of the sandbox's sample ads, as the result panel words it:
// one "x" before the multiplier, which the data leaves to the panel.
TEST_F(ShakeViewsTest, SampleCoinAwardsReadOnceMultiplied) {
  static const QRegularExpression line(QStringLiteral("^\\d+ 个 x\\d+倍$"));
  int coins = 0;
  for (const QVariant& ad : sandbox.server.sampleData("home/ads.json").toList()) {
    const QVariantList awards = ad.toMap().value("awards").toList();
    for (int i = 0; i < awards.size(); ++i) {
      const QVariantMap a = awards[i].toMap();
      const QString type = a.value("advtype").toString();
      if (type != "1" && type != "5") continue;
      ++coins;
      SCOPED_TRACE(a.value("tuntablename").toString().toStdString());
      const QVariantList one{
          award(type, a.value("tuntablename").toString(), a.value("tuntablenameMom").toString())};
      const ShakeOutcome o =
          ShakeOutcome::classify(shakeModel(shakeReply("1", "0", "1", one, "1")), 0);
      EXPECT_EQ(o.kind, ShakeOutcome::Kind::Coins);
      EXPECT_TRUE(line.match(o.prizeCount).hasMatch()) << o.prizeCount.toStdString();
    }
  }
  EXPECT_GT(coins, 0);
}
