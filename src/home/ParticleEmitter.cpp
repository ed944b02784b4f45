/*
 * Runs and draws the emitter's particles. configure() installs the settings and clears all state.
 * step() ages, moves and recolours the live particles, then turns the accumulated birth rate into
 * new ones through emitOne(). paint() draws each particle from a sprite cache keyed by quantised
 * colour and angle; setTexture() empties that cache because every sprite is built from the
 * texture. One generator serves every random pick, so the same seed with the same calls gives the
 * same particles.
 */
#include "home/ParticleEmitter.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {
// Prepared pictures are cached per colour, in this many steps per channel,
// and per angle, in this many steps per turn.
constexpr int kTintSteps = 16;
// With 24 steps per turn, sprites turn in 15-degree steps; with 16 levels for each of red, green
// and blue, the cache holds at most 16*16*16*24 = 98,304 pictures.
constexpr int kAngleSteps = 24;
// No frame adds more particles than this, however long the step.
constexpr int kMaxBirthsPerStep = 500;

double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}
}  // namespace

// The layer birth rate and lifetime are left as they are; both start at 0, so nothing is emitted
// until they are set.
void ParticleEmitter::configure(const ParticleSettings& settings) {
  m_settings = settings;
  m_configured = true;
  // The fractional birth carry and the live particles are dropped, so nothing made under the old
  // settings goes on under the new ones.
  m_pending = 0;
  m_particles.clear();
}

void ParticleEmitter::setTexture(const QPixmap& texture) {
  m_texture = texture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // paint() divides sprite pixels by this ratio to get drawing units; e.g. a 56-pixel sprite from
  // a ratio-2 texture draws 28 units wide at scale 1.
  m_textureScale = texture.isNull() ? 1 : texture.devicePixelRatio();
  // Sprites are made in the texture's own pixels.
  m_texture.setDevicePixelRatio(1);
  // Every cached sprite was made from the old texture.
  m_sprites.clear();
}

// Uniform pick in [value - range, value + range], e.g. 10 and 2 give 8 to 12; a zero range draws
// no random number at all.
double ParticleEmitter::spread(double value, double range) {
  if (range == 0) return value;
  return value + (m_random.generateDouble() * 2 - 1) * range;
}

void ParticleEmitter::emitOne() {
  const ParticleCellSettings& c = m_settings.cell;
  Particle p;
  // A negative pick becomes 0 before the layer lifetime multiplies it; a particle with no lifetime
  // is dropped before any other pick.
  p.lifetime = std::max(0.0, spread(c.lifetime, c.lifetimeRange)) * m_layerLifetime;
  if (p.lifetime <= 0) return;
  // The birth place along the emitter's shape.
  QPointF at = m_position;
  const double w = m_settings.emitterSizeWidth;
  const double h = m_settings.emitterSizeHeight;
  const QString& shape = m_settings.emitterShape;
  // "line" spreads births along x over the width and "rectangle" over width and height. "circle"
  // and "sphere" pick a point in a disc whose diameter is the width, with the square root keeping
  // the density even. Any other shape emits from the position itself.
  if (shape == QLatin1String("line")) {
    at += QPointF((m_random.generateDouble() - 0.5) * w, 0);
  } else if (shape == QLatin1String("rectangle")) {
    at += QPointF((m_random.generateDouble() - 0.5) * w, (m_random.generateDouble() - 0.5) * h);
  } else if (shape == QLatin1String("circle") || shape == QLatin1String("sphere")) {
    const double a = m_random.generateDouble() * 2 * M_PI;
    const double r = std::sqrt(m_random.generateDouble()) * w / 2;
    at += QPointF(std::cos(a) * r, std::sin(a) * r);
  }
  p.position = at;
  // emissionRange is the whole cone, so half of it lies on each side of the longitude; angles are
  // in radians, as cos and sin take them.
  const double direction = spread(c.emissionLongitude, c.emissionRange / 2);
  const double speed = spread(c.velocity, c.velocityRange);
  p.velocity = QPointF(std::cos(direction) * speed, std::sin(direction) * speed);
  p.scale = std::max(0.0, spread(c.scale, c.scaleRange));
  p.spin = spread(c.spin, c.spinRange);
  // Colours are fractions of 0 to 1, because sprite() quantises them and paint() uses alpha as
  // opacity.
  p.rgba[0] = clamp01(spread(c.colorR, c.redRange));
  p.rgba[1] = clamp01(spread(c.colorG, c.greenRange));
  p.rgba[2] = clamp01(spread(c.colorB, c.blueRange));
  p.rgba[3] = clamp01(spread(c.colorA, c.alphaRange));
  m_particles.push_back(p);
}

void ParticleEmitter::step(double seconds) {
  // Steps before configure() or without positive time do nothing, so a clock can call step() at
  // any time.
  if (seconds <= 0 || !m_configured) return;
  const ParticleCellSettings& c = m_settings.cell;
  const QPointF accel(c.xAcceleration, c.yAcceleration);
  const double speeds[4] = {c.redSpeed, c.greenSpeed, c.blueSpeed, c.alphaSpeed};
  auto dead = std::remove_if(m_particles.begin(), m_particles.end(), [&](Particle& p) {
    p.age += seconds;
    if (p.age >= p.lifetime) return true;
    // Velocity changes before position, so a step's acceleration already moves the particle in
    // that same step.
    p.velocity += accel * seconds;
    p.position += p.velocity * seconds;
    p.scale = std::max(0.0, p.scale + c.scaleSpeed * seconds);
    p.angle += p.spin * seconds;
    // Colour drift is clamped, so a fading alpha stops at 0 and paint() skips the particle from
    // then on.
    for (int i = 0; i < 4; ++i)
      p.rgba[i] = clamp01(p.rgba[i] + speeds[i] * seconds);
    return false;
  });
  m_particles.erase(dead, m_particles.end());

  if (!isEmitting()) {
    // The carry is dropped so that restarting emission does not release a leftover part of a
    // particle.
    m_pending = 0;
    return;
  }
  // Births carry over between steps: at 30 per second and 1/60 s steps, m_pending grows by 0.5, so
  // one particle is born every second step.
  m_pending += c.birthRate * m_layerBirthRate * seconds;
  int births = std::min(int(m_pending), kMaxBirthsPerStep);
  // Only the fraction is kept, so births above the cap are lost: 700.3 pending gives 500 births
  // and leaves 0.3.
  m_pending -= std::floor(m_pending);
  while (births-- > 0)
    emitOne();
}

const QImage& ParticleEmitter::sprite(const Particle& p) const {
  // Red, green and blue each become a 4-bit level in a 12-bit tint, and the angle becomes a step
  // in the low 8 bits. Alpha stays out of the key because paint() applies it as opacity. E.g. rgba
  // (1, 0.5, 0) gives levels 15, 8, 0 (tint 0xF80); angle pi/2 gives step 6, so the key is
  // 0xF8006.
  auto level = [](double v) { return quint32(std::lround(v * (kTintSteps - 1))); };
  const quint32 tint = (level(p.rgba[0]) << 8) | (level(p.rgba[1]) << 4) | level(p.rgba[2]);
  // fmod keeps the sign, so -0.25 turns becomes 0.75; the modulo folds a rounding up to 24 back to
  // step 0.
  double turns = std::fmod(p.angle / (2 * M_PI), 1.0);
  if (turns < 0) turns += 1;
  const quint32 step = quint32(std::lround(turns * kAngleSteps)) % kAngleSteps;
  const quint32 key = (tint << 8) | step;
  auto it = m_sprites.find(key);
  if (it != m_sprites.end()) return *it;
  // The texture's colours multiplied by the particle's, its own alpha kept,
  // turned to the angle step about its centre. Drawing a turned picture for
  // each particle costs far more than drawing a prepared one.
  QImage tinted = m_texture;
  // An all-white tint would leave the texture as it is, so it skips painting.
  if (tint != ((kTintSteps - 1u) << 8 | (kTintSteps - 1u) << 4 | (kTintSteps - 1u))) {
    QPainter paint(&tinted);
    paint.setCompositionMode(QPainter::CompositionMode_Multiply);
    paint.fillRect(tinted.rect(),
                   QColor::fromRgbF(float(p.rgba[0]), float(p.rgba[1]), float(p.rgba[2])));
    // Multiply fills transparent pixels too, so drawing the texture again with DestinationIn
    // restores the texture's own alpha.
    paint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    paint.drawImage(0, 0, m_texture);
  }
  // The square's side is the texture's diagonal so that any turn fits; e.g. 30 x 40 gives 50.
  const int side = int(std::ceil(std::hypot(tinted.width(), tinted.height())));
  QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  {
    QPainter paint(&out);
    paint.setRenderHint(QPainter::SmoothPixmapTransform);
    paint.translate(side / 2.0, side / 2.0);
    paint.rotate(360.0 * step / kAngleSteps);
    paint.drawImage(QPointF(-tinted.width() / 2.0, -tinted.height() / 2.0), tinted);
  }
  return *m_sprites.insert(key, out);
}

void ParticleEmitter::paint(QPainter& painter) const {
  if (m_texture.isNull() || m_particles.isEmpty()) return;
  // The painter is saved so that the additive mode and per-particle opacity do not reach later
  // drawing.
  painter.save();
  if (m_settings.renderMode == QLatin1String("additive"))
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
  for (const Particle& p : m_particles) {
    if (p.rgba[3] <= 0 || p.scale <= 0) continue;
    const QImage& image = sprite(p);
    // The rect is centred on the particle and sized from the turned sprite, so the drawn texture
    // keeps its size at every angle.
    const double side = image.width() / m_textureScale * p.scale;
    painter.setOpacity(p.rgba[3]);
    painter.drawImage(QRectF(p.position.x() - side / 2, p.position.y() - side / 2, side, side),
                      image);
  }
  painter.restore();
}
