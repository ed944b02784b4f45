#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "home/ParticleEmitter.h"
#include "platform/ui/View.h"

class QAbstractAnimation;

// A view that emits particles as an emitter layer would: configured from a
// particle description of the app's resources (initWithFile), idle until
// started, then a burst (startWithBirthRate) or a timed emission
// (startWithLifeTime). The particles are born around the emitter position
// (the view's centre unless set)
// and drawn with QPainter; the animation clock moves them.
class UIParticleView : public View {
  Q_OBJECT
 public:
  // The cell the birth-rate burst addresses, and where it settles.
  static const QString kDefaultCellName;  // "default"
  static constexpr double kSettledBirthRate = 50;

  explicit UIParticleView(const QRectF& frame = QRectF());
  ~UIParticleView() override;

  // Reads "NAME.plist" of the app's resources; without it (or when it is not
  // a particle description) nothing changes and false comes back.
  bool initWithFile(const QString& name);
  // The same from any file (tests and tools).
  bool initWithPath(const QString& path);

  // The burst: the cell's birth rate runs from `rate` to 50 over `seconds`
  // along the back ease-in curve, then the emission stops.
  void startWithBirthRate(int rate, double seconds);
  // The keyframes of that burst: rate - (rate - 50) * f(t), as many as
  // whole 1/60 s fit in `seconds`.
  static QList<double> birthRateKeyframes(int rate, double seconds);
  void startEmitter();
  void startWithLifeTime(double seconds);
  void emitterLifeTimeEnd();
  // Where the particles are born, in the view's coordinates.
  void setEmitterPosition(const QPointF& position) { m_emitterPosition = position; }

  double birthRate() const { return m_birthRate; }
  double lifeTime() const { return m_lifeTime; }
  ParticleEmitter& emitter() { return m_emitter; }
  const ParticleEmitter& emitter() const { return m_emitter; }
  // The keyframes of the running burst (empty when none runs).
  const QList<double>& burstKeyframes() const { return m_burst; }
  bool isBursting() const { return m_bursting; }

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  void tick(double seconds);
  void ensureTicking();

  ParticleEmitter m_emitter;
  double m_birthRate = 0;
  double m_lifeTime = 0;
  QList<double> m_burst;
  double m_burstDuration = 0;
  double m_burstElapsed = 0;
  bool m_bursting = false;
  quint64 m_lifeTimeTask = 0;
  QPointer<QAbstractAnimation> m_ticker;
  std::optional<QPointF> m_emitterPosition;
};
