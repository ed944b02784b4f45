#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRandomGenerator>
#include <QSizeF>
#include <QVector>

#include "home/ParticleSettings.h"

class QPainter;

// A small particle system in the manner of an emitter layer with one cell:
// particles are born along the emitter's shape at the cell's birth rate, live
// for the cell's lifetime and move, scale, spin and change colour by the
// cell's values, each drawn with a random pick inside the cell's ranges. The
// layer's birth rate and lifetime scale the cell's (0 stops emission).
// Time moves only through step(), so a clock drives it.
class ParticleEmitter {
 public:
  struct Particle {
    QPointF position;
    QPointF velocity;
    double age = 0;
    double lifetime = 0;
    double scale = 1;
    double angle = 0;
    double spin = 0;
    double rgba[4] = {1, 1, 1, 1};
  };

  void configure(const ParticleSettings& settings);
  bool isConfigured() const { return m_configured; }
  const ParticleSettings& settings() const { return m_settings; }

  // Layer values: both multiply the cell's.
  double layerBirthRate() const { return m_layerBirthRate; }
  void setLayerBirthRate(double rate) { m_layerBirthRate = rate; }
  double layerLifetime() const { return m_layerLifetime; }
  void setLayerLifetime(double lifetime) { m_layerLifetime = lifetime; }
  double cellBirthRate() const { return m_settings.cell.birthRate; }
  void setCellBirthRate(double rate) { m_settings.cell.birthRate = rate; }
  bool isEmitting() const {
    return m_configured && m_layerBirthRate > 0 && m_layerLifetime > 0 &&
           m_settings.cell.birthRate > 0;
  }

  // Where the emitter sits, in the drawing's coordinates.
  void setPosition(const QPointF& position) { m_position = position; }
  QPointF position() const { return m_position; }
  void setTexture(const QPixmap& texture);
  void seed(quint32 value) { m_random.seed(value); }

  // Ages the particles by `seconds`, drops the dead ones, moves the rest and
  // emits the new ones.
  void step(double seconds);
  void clear() { m_particles.clear(); }
  const QVector<Particle>& particles() const { return m_particles; }

  void paint(QPainter& painter) const;

 private:
  double spread(double value, double range);
  void emitOne();
  // The texture tinted and turned for the particle (cached).
  const QImage& sprite(const Particle& p) const;

  ParticleSettings m_settings;
  bool m_configured = false;
  double m_layerBirthRate = 0;
  double m_layerLifetime = 0;
  double m_pending = 0;
  QPointF m_position;
  // Kept in the raster's own format, so drawing never converts it.
  QImage m_texture;
  double m_textureScale = 1;
  QRandomGenerator m_random{1};
  QVector<Particle> m_particles;
  mutable QHash<quint32, QImage> m_sprites;
};
