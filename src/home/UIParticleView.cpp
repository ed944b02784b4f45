/*
 * Drives a particle emitter drawn inside a view and stepped by a frame ticker. initWithPath loads
 * settings, configures the emitter with emission off and keeps the layer birth rate and lifetime
 * from the settings. startWithBirthRate runs a burst whose cell birth rate eases from the given
 * rate toward a settled rate. startWithLifeTime turns emission on with the stored rate and
 * schedules emitterLifeTimeEnd. Each tick advances the burst, moves the emitter, steps it and
 * repaints. The ticker stops once nothing emits, no particle is left and no burst runs.
 */
#include "home/UIParticleView.h"

#include <QAbstractAnimation>
#include <QPainter>
#include <cmath>

#include "home/HomeLog.h"
#include "platform/MainQueue.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"

namespace {

// Calls back on every frame of Qt's animation timer (the animation clock in
// tests) with the seconds since the last frame, until stopped.
class FrameTicker : public QAbstractAnimation {
 public:
  FrameTicker(QObject* parent, std::function<void(double)> tick)
      : QAbstractAnimation(parent), m_tick(std::move(tick)) {}
  // A duration of -1 keeps the animation running until it is stopped.
  int duration() const override { return -1; }

 protected:
  void updateCurrentTime(int ms) override {
    // Reports the difference between successive times and drops zero or negative steps. Times of
    // 16 then 33 ms give 0.017 s.
    const int delta = ms - m_last;
    m_last = ms;
    if (delta > 0) m_tick(delta / 1000.0);
  }
  void updateState(State newState, State) override {
    // Each start counts from zero again, matching the restarted current time.
    if (newState == Running) m_last = 0;
  }

 private:
  std::function<void(double)> m_tick;
  int m_last = 0;
};

}  // namespace

const QString UIParticleView::kDefaultCellName = QStringLiteral("default");

UIParticleView::UIParticleView(const QRectF& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

UIParticleView::~UIParticleView() {
  // Cancels a pending lifetime end, so it cannot fire after the view is gone.
  if (m_lifeTimeTask) MainQueue::main().cancel(m_lifeTimeTask);
}

bool UIParticleView::initWithFile(const QString& name) {
  return initWithPath(ParticleSettings::resourcePath(name));
}

bool UIParticleView::initWithPath(const QString& path) {
  const std::optional<ParticleSettings> settings = ParticleSettings::load(path);
  if (!settings) {
    qCInfo(lcHome).noquote() << "no particle description at" << path;
    return false;
  }
  m_emitter.configure(*settings);
  const QString texture = settings->cell.textureName;
  // A missing or empty texture name gives an empty pixmap.
  m_emitter.setTexture(!texture.isEmpty() && Image::exists(texture) ? Image::named(texture).pixmap()
                                                                    : QPixmap());
  // Nothing is emitted until a start.
  m_emitter.setLayerBirthRate(0);
  m_emitter.setLayerLifetime(0);
  // The settings' layer values are kept for startEmitter and startWithLifeTime.
  m_birthRate = settings->birthRateLayer;
  m_lifeTime = settings->lifetimeLayer;
  m_burst.clear();
  m_bursting = false;
  update();
  return true;
}

QList<double> UIParticleView::birthRateKeyframes(int rate, double seconds) {
  // 60 keyframes per second, so 0.5 s gives 30. Zero or negative seconds give a count of 0.
  const int count = seconds > 0 ? int(seconds * 60) : 0;
  QList<double> out;
  for (const QVariant& v : Timing::sample(Timing::backEaseIn, rate, kSettledBirthRate, count))
    out << v.toDouble();
  return out;
}

void UIParticleView::startWithBirthRate(int rate, double seconds) {
  if (!m_emitter.isConfigured()) return;
  m_burst = birthRateKeyframes(rate, seconds);
  // A negative duration becomes 0, which ends the burst on its first tick.
  m_burstDuration = std::max(0.0, seconds);
  m_burstElapsed = 0;
  m_bursting = true;
  m_emitter.setLayerBirthRate(1);
  m_emitter.setLayerLifetime(1);
  // With no keyframes, the cell starts at the settled rate.
  m_emitter.setCellBirthRate(m_burst.isEmpty() ? kSettledBirthRate : m_burst.first());
  ensureTicking();
}

void UIParticleView::startEmitter() {
  startWithLifeTime(m_lifeTime);
}

void UIParticleView::startWithLifeTime(double seconds) {
  if (!m_emitter.isConfigured()) return;
  m_emitter.setLayerBirthRate(m_birthRate);
  m_emitter.setLayerLifetime(seconds);
  // A new lifetime replaces a pending one, so only the last start's end applies.
  if (m_lifeTimeTask) MainQueue::main().cancel(m_lifeTimeTask);
  QPointer<UIParticleView> self(this);
  m_lifeTimeTask = MainQueue::main().postAfter(seconds, [self] {
    if (!self) return;
    // Cleared first, so the destructor does not cancel a task that has already run.
    self->m_lifeTimeTask = 0;
    self->emitterLifeTimeEnd();
  });
  ensureTicking();
}

void UIParticleView::emitterLifeTimeEnd() {
  m_bursting = false;
  m_emitter.setLayerBirthRate(0);
  m_emitter.setLayerLifetime(0);
}

void UIParticleView::ensureTicking() {
  // The ticker is created once as this view's child and is restarted whenever it is idle.
  if (!m_ticker) m_ticker = new FrameTicker(this, [this](double s) { tick(s); });
  if (m_ticker->state() != QAbstractAnimation::Running) m_ticker->start();
}

void UIParticleView::tick(double seconds) {
  if (m_bursting) {
    m_burstElapsed += seconds;
    // A zero-length burst counts as complete on its first tick.
    const double progress = m_burstDuration > 0 ? m_burstElapsed / m_burstDuration : 1;
    if (m_burst.size() > 1) {
      // Linear between evenly spaced keyframes.
      const double at = std::min(progress, 1.0) * (m_burst.size() - 1);
      // With 31 keyframes, progress 0.5 gives at = 15 and i = 15. Capping i at size - 2 keeps i +
      // 1 in range when progress reaches 1.
      const int i = std::min(int(at), int(m_burst.size()) - 2);
      m_emitter.setCellBirthRate(m_burst[i] + (m_burst[i + 1] - m_burst[i]) * (at - i));
    }
    if (progress >= 1) {
      // The burst's end stops the emission; the cell keeps its settled rate.
      m_emitter.setCellBirthRate(kSettledBirthRate);
      emitterLifeTimeEnd();
    }
  }
  // The emitter follows the set position or, without one, the view's current centre.
  m_emitter.setPosition(m_emitterPosition.value_or(bounds().center()));
  m_emitter.step(seconds);
  update();
  // The ticker keeps running while particles remain, so they live out their lifetimes after
  // emission stops.
  if (!m_emitter.isEmitting() && m_emitter.particles().isEmpty() && !m_bursting) m_ticker->stop();
}

void UIParticleView::draw(QPainter& painter, const QRectF& rect) {
  View::draw(painter, rect);
  m_emitter.paint(painter);
}
