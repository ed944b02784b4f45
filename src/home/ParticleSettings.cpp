/*
 * Reads a particle description from an XML property list into ParticleSettings. read() walks the
 * first dict element and collects its key and value pairs into a QVariantMap, using readValue()
 * for each value. fromDictionary() then copies the known keys into fields, with number() and
 * text() turning missing or mistyped entries into 0 or an empty string. load() opens a path, such
 * as one from resourcePath(), and passes it to read().
 */
#include "home/ParticleSettings.h"

#include <QFile>
#include <QXmlStreamReader>

#include "home/HomeLog.h"

namespace {

// Reads the value element the reader stands on (its start element).
QVariant readValue(QXmlStreamReader& xml) {
  const QStringView tag = xml.name();
  // true and false are empty elements whose tag is the value; skipping to their end leaves
  // read()'s loop ready for the next key.
  if (tag == u"true" || tag == u"false") {
    const bool value = tag == u"true";
    xml.skipCurrentElement();
    return value;
  }
  // Integers are read as doubles too. Text that does not parse gives an invalid QVariant, which
  // number() turns into 0; surrounding spaces are trimmed first, so " 2.5 " reads as 2.5.
  if (tag == u"real" || tag == u"integer") {
    bool ok = false;
    const double value = xml.readElementText().trimmed().toDouble(&ok);
    return ok ? QVariant(value) : QVariant();
  }
  if (tag == u"string") return xml.readElementText();
  // Nested dictionaries, arrays and data are not part of a particle description.
  xml.skipCurrentElement();
  return {};
}

// Invalid values and text that is not a number give 0; a string holding a number still converts.
double number(const QVariantMap& d, const char* key) {
  const QVariant v = d.value(QLatin1String(key));
  bool ok = false;
  const double value = v.toDouble(&ok);
  return ok ? value : 0;
}

// Only string values count, so a number under a text key gives an empty string rather than its
// digits.
QString text(const QVariantMap& d, const char* key) {
  const QVariant v = d.value(QLatin1String(key));
  return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

}  // namespace

QString ParticleSettings::resourcePath(const QString& name) {
  return QStringLiteral(":/particles/") + name + QStringLiteral(".plist");
}

std::optional<ParticleSettings> ParticleSettings::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return read(&file);
}

std::optional<ParticleSettings> ParticleSettings::read(QIODevice* device) {
  QXmlStreamReader xml(device);
  QVariantMap dict;
  bool inDict = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    // Everything before the first dict start element, such as the plist element itself, is passed
    // over.
    if (!inDict) {
      if (xml.name() == u"dict") inDict = true;
      continue;
    }
    // Inside the dictionary only key elements are read; any stray element is skipped whole.
    if (xml.name() != u"key") {
      xml.skipCurrentElement();
      continue;
    }
    // readElementText() stops on the key's end element, so the next start element is that key's
    // value.
    const QString key = xml.readElementText();
    // Move to the key's value element (none: the dictionary ended).
    if (!xml.readNextStartElement()) break;
    // A repeated key overwrites the earlier value; an unsupported value is stored as an invalid
    // QVariant.
    dict.insert(key, readValue(xml));
  }
  // A parse error fails the whole read, even when some keys were already collected.
  if (xml.hasError() || !inDict) {
    qCWarning(lcHome).noquote() << "particle description not read:"
                                << (xml.hasError() ? xml.errorString() : QStringLiteral("no dict"));
    return std::nullopt;
  }
  return fromDictionary(dict);
}

ParticleSettings ParticleSettings::fromDictionary(const QVariantMap& d) {
  ParticleSettings s;
  s.emitterMode = text(d, "EmitterModeKey");
  s.renderMode = text(d, "RenderModeKey");
  s.emitterShape = text(d, "EmitterShapeKey");
  s.emitterSizeWidth = number(d, "emitterSizeWidthKey");
  s.emitterSizeHeight = number(d, "emitterSizeHeightKey");
  s.birthRateLayer = number(d, "birthRateLayer");
  s.lifetimeLayer = number(d, "lifetimeLayer");
  ParticleCellSettings& c = s.cell;
  c.name = text(d, "name");
  // toBool() on a missing entry gives false, so a cell without "enabled" is disabled.
  c.enabled = d.value(QStringLiteral("enabled")).toBool();
  c.birthRate = number(d, "birthRate");
  c.lifetime = number(d, "lifetime");
  c.lifetimeRange = number(d, "lifetimeRange");
  c.emissionLatitude = number(d, "emissionLatitude");
  c.emissionLongitude = number(d, "emissionLongitude");
  c.emissionRange = number(d, "emissionRange");
  c.velocity = number(d, "velocity");
  c.velocityRange = number(d, "velocityRange");
  c.xAcceleration = number(d, "xAcceleration");
  c.yAcceleration = number(d, "yAcceleration");
  c.zAcceleration = number(d, "zAcceleration");
  c.scale = number(d, "scale");
  c.scaleRange = number(d, "scaleRange");
  c.scaleSpeed = number(d, "scaleSpeed");
  c.spin = number(d, "spin");
  c.spinRange = number(d, "spinRange");
  c.colorR = number(d, "colorR");
  c.colorG = number(d, "colorG");
  c.colorB = number(d, "colorB");
  c.colorA = number(d, "colorA");
  c.redRange = number(d, "redRange");
  c.greenRange = number(d, "greenRange");
  c.blueRange = number(d, "blueRange");
  c.alphaRange = number(d, "alphaRange");
  c.redSpeed = number(d, "redSpeed");
  c.greenSpeed = number(d, "greenSpeed");
  c.blueSpeed = number(d, "blueSpeed");
  c.alphaSpeed = number(d, "alphaSpeed");
  c.textureName = text(d, "textureName");
  return s;
}
