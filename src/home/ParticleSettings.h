#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class QIODevice;

// One emitter cell as a particle description file sets it. Numbers missing
// from the file read as 0, texts as empty.
struct ParticleCellSettings {
  QString name;
  bool enabled = false;
  double birthRate = 0;
  double lifetime = 0;
  double lifetimeRange = 0;
  double emissionLatitude = 0;
  double emissionLongitude = 0;
  double emissionRange = 0;
  double velocity = 0;
  double velocityRange = 0;
  double xAcceleration = 0;
  double yAcceleration = 0;
  double zAcceleration = 0;
  double scale = 0;
  double scaleRange = 0;
  double scaleSpeed = 0;
  double spin = 0;
  double spinRange = 0;
  double colorR = 0, colorG = 0, colorB = 0, colorA = 0;
  double redRange = 0, greenRange = 0, blueRange = 0, alphaRange = 0;
  double redSpeed = 0, greenSpeed = 0, blueSpeed = 0, alphaSpeed = 0;
  QString textureName;
};

// The emitter layer's part of the file, and the view's own two values.
struct ParticleSettings {
  QString emitterMode;
  QString renderMode;
  QString emitterShape;
  double emitterSizeWidth = 0;
  double emitterSizeHeight = 0;
  double birthRateLayer = 0;
  double lifetimeLayer = 0;
  ParticleCellSettings cell;

  // The particle description "NAME.plist" of the app's resources.
  static QString resourcePath(const QString& name);
  // Reads an XML property list whose top element is a dictionary; nothing
  // when the file is missing or is not such a list.
  static std::optional<ParticleSettings> load(const QString& path);
  static std::optional<ParticleSettings> read(QIODevice* device);
  // The settings from the list's values (numbers, texts, booleans).
  static ParticleSettings fromDictionary(const QVariantMap& dict);
};
