#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "GamesTestSupport.h"
#include "home/EffectGold.h"
#include "home/EffectHeartBroken.h"
#include "home/ParticleSettings.h"
#include "home/UIParticleView.h"
#include "platform/ui/ImageView.h"

namespace {

class EffectsTest : public GamesTest {
 protected:
  // A result panel's animation area in the middle of a white screen.
  View* stage() {
    auto* area = new View(QRectF(0, 0, 375, 667));
    area->setBackgroundColor(QColor(0xfa, 0xfa, 0xfa));
    window->addSubview(area);
    return area;
  }
};

QByteArray plist(const QString& body) {
  return (R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)" +
          body + "</dict></plist>")
      .toUtf8();
}

}  // namespace

// The keys of a particle description; numbers that are missing (or not
// numbers) read as 0, texts as empty; a file that is no dictionary is none.
TEST_F(EffectsTest, ParticleDescriptionKeys) {
  QByteArray data = plist(R"(
    <key>EmitterShapeKey</key><string>line</string>
    <key>RenderModeKey</key><string>additive</string>
    <key>emitterSizeWidthKey</key><real>120.5</real>
    <key>birthRateLayer</key><integer>2</integer>
    <key>lifetimeLayer</key><real>1.5</real>
    <key>name</key><string>default</string>
    <key>enabled</key><true/>
    <key>birthRate</key><real>80</real>
    <key>emissionLongitude</key><real>-1.5</real>
    <key>velocity</key><string>fast</string>
    <key>yAcceleration</key><real>300</real>
    <key>nested</key><dict><key>scale</key><real>9</real></dict>
    <key>scale</key><real>0.5</real>
    <key>alphaSpeed</key><real>-0.25</real>
    <key>textureName</key><string>coinparticle_coin</string>)");
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  const std::optional<ParticleSettings> s = ParticleSettings::read(&buffer);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->emitterShape, "line");
  EXPECT_EQ(s->renderMode, "additive");
  EXPECT_EQ(s->emitterMode, "");
  EXPECT_EQ(s->emitterSizeWidth, 120.5);
  EXPECT_EQ(s->emitterSizeHeight, 0);
  EXPECT_EQ(s->birthRateLayer, 2);
  EXPECT_EQ(s->lifetimeLayer, 1.5);
  EXPECT_EQ(s->cell.name, "default");
  EXPECT_TRUE(s->cell.enabled);
  EXPECT_EQ(s->cell.birthRate, 80);
  EXPECT_EQ(s->cell.emissionLongitude, -1.5);
  EXPECT_EQ(s->cell.velocity, 0);
  EXPECT_EQ(s->cell.yAcceleration, 300);
  EXPECT_EQ(s->cell.scale, 0.5);  // the nested dictionary's key is not the cell's
  EXPECT_EQ(s->cell.alphaSpeed, -0.25);
  EXPECT_EQ(s->cell.lifetime, 0);
  EXPECT_EQ(s->cell.textureName, "coinparticle_coin");

  for (const QByteArray& bad :
       {QByteArray("<plist><array/></plist>"), QByteArray("not xml <"), QByteArray()}) {
    QByteArray copy = bad;
    QBuffer b(&copy);
    b.open(QIODevice::ReadOnly);
    EXPECT_FALSE(ParticleSettings::read(&b)) << bad.toStdString();
  }
  // The app's own description is there and names the "default" cell.
  const auto coin = ParticleSettings::load(ParticleSettings::resourcePath("coinparticle"));
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->cell.name, UIParticleView::kDefaultCellName);
  EXPECT_GT(coin->cell.lifetime, 0);
}

// The burst's keyframes: 18 over 0.3 s running from the rate through about
// 119 down to 50; none under 1/60 s.
TEST_F(EffectsTest, BirthRateKeyframes) {
  const QList<double> k = UIParticleView::birthRateKeyframes(100, 0.3);
  ASSERT_EQ(k.size(), 18);
  EXPECT_EQ(k.first(), 100);
  EXPECT_DOUBLE_EQ(k.last(), 50);
  EXPECT_NEAR(*std::max_element(k.begin(), k.end()), 119, 1.5);
  EXPECT_TRUE(UIParticleView::birthRateKeyframes(100, 1.0 / 61).isEmpty());
  EXPECT_TRUE(UIParticleView::birthRateKeyframes(100, 0).isEmpty());
  EXPECT_EQ(UIParticleView::birthRateKeyframes(100, 1.0 / 60 + 1e-9).size(), 1);
}

// initWithFile: idle until started; a name without a description changes
// nothing. The burst emits for 0.3 s, then the emission stops and the
// particles die out. Without a texture nothing is drawn and nothing fails.
TEST_F(EffectsTest, ParticleBurst) {
  UIParticleView view(QRectF(0, 0, 300, 300));
  EXPECT_FALSE(view.initWithFile("no-such-particles"));
  EXPECT_FALSE(view.emitter().isConfigured());
  view.startWithBirthRate(100, 0.3);  // not configured: nothing
  EXPECT_FALSE(view.emitter().isEmitting());

  ASSERT_TRUE(view.initWithFile("coinparticle"));
  EXPECT_FALSE(view.emitter().isEmitting());
  EXPECT_EQ(view.birthRate(), 1);
  EXPECT_FALSE(view.initWithFile("no-such-particles"));
  EXPECT_TRUE(view.emitter().isConfigured());  // unchanged
  view.emitter().seed(7);
  view.startWithBirthRate(100, 0.3);
  EXPECT_TRUE(view.emitter().isEmitting());
  advance(0.15);
  EXPECT_GT(view.emitter().cellBirthRate(), 100);  // the curve dips first
  advance(0.2);
  EXPECT_FALSE(view.emitter().isEmitting());
  EXPECT_EQ(view.emitter().cellBirthRate(), UIParticleView::kSettledBirthRate);
  const int born = view.emitter().particles().size();
  EXPECT_GT(born, 20);
  EXPECT_LT(born, 45);
  advance(3);
  EXPECT_TRUE(view.emitter().particles().isEmpty());

  // A timed emission at the file's birth rate ends by itself.
  view.startEmitter();
  EXPECT_TRUE(view.emitter().isEmitting());
  advance(view.lifeTime() + 0.05);
  EXPECT_FALSE(view.emitter().isEmitting());

  QTemporaryDir dir;
  const QString path = dir.filePath("plain.plist");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      plist("<key>birthRate</key><real>100</real><key>lifetime</key><real>1</real>"
            "<key>textureName</key><string>missing-texture</string>"));
  file.close();
  ASSERT_TRUE(view.initWithPath(path));
  view.startWithBirthRate(100, 0.3);
  advance(0.2);
  EXPECT_FALSE(view.grab().isNull());
}

// The glow fades in over 1.0 s and turns once every 6 s without end.
TEST_F(EffectsTest, GoldGlow) {
  View* area = stage();
  auto* gold = new EffectGold;
  gold->setCenter(area->bounds().center());
  area->addSubview(gold);
  EXPECT_EQ(gold->alpha(), 0);
  EXPECT_EQ(gold->effectImage()->center(), gold->goldIcon()->center());
  gold->startAnime();
  advance(0.5);
  EXPECT_GT(gold->presentationAlpha(), 0.1);
  EXPECT_LT(gold->presentationAlpha(), 0.9);
  advance(0.6);
  EXPECT_EQ(gold->presentationAlpha(), 1);
  ASSERT_TRUE(gold->effectImage()->hasAnimation(EffectGold::kRotationKey));
  advance(13);
  EXPECT_TRUE(gold->effectImage()->hasAnimation(EffectGold::kRotationKey));

  auto* particles = new UIParticleView(area->bounds());
  area->addSubview(particles);
  ASSERT_TRUE(particles->initWithFile("coinparticle"));
  particles->emitter().seed(3);
  particles->startWithBirthRate(100, 0.3);
  advance(0.45);
  save("coin_shower.png");
}

// The heart grows for 0.7 s, its echo fades for 1.6 s; at 1.2 s the heart
// breaks: seven frames in 1.0 s, then the broken heart stays.
TEST_F(EffectsTest, HeartBreaks) {
  View* area = stage();
  auto* heart = new EffectHeartBroken;
  heart->setCenter(area->bounds().center());
  heart->setTransform(QTransform::fromScale(2, 2));
  area->addSubview(heart);
  ImageView* broken = heart->effectImage();
  EXPECT_TRUE(broken->isHidden());
  EXPECT_EQ(broken->animationImages().size(), 7);
  EXPECT_GT(heart->growScale(), 1);
  heart->startAnime();
  EXPECT_EQ(heart->subviews().size(), 3);
  advance(0.8);
  save("heart_growing.png");
  advance(0.39);
  EXPECT_TRUE(broken->isHidden());
  advance(0.02);
  EXPECT_FALSE(broken->isHidden());
  EXPECT_TRUE(broken->isAnimating());
  advance(0.5);
  EXPECT_EQ(heart->subviews().size(), 1);  // the heart and its echo are gone
  advance(0.55);
  EXPECT_FALSE(broken->isAnimating());
  EXPECT_EQ(broken->image().name(), "heart8");
  save("heart_broken.png");
}
