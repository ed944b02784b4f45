/*
 * Implements the table-driven record base. Every value lives in one QVariantMap keyed by property
 * name. Filling, archiving, restoring, the JSON-keyed dictionary and the log text each walk the
 * class's field table in order. Filling and restoring go through the virtual assignField(), so a
 * subclass override applies to both. Every text read goes through textOf().
 */
#include "core/model/BaseModel.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <cmath>

const BaseModel::FieldTable& BaseModel::fieldTable() const {
  static const FieldTable empty;
  return empty;
}

bool BaseModel::isNullValue(const QVariant& value) {
  // An invalid variant, such as the one a missing key gives, is not null. The caller can then
  // unset the property instead of skipping it.
  if (!value.isValid()) return false;
  if (value.typeId() == QMetaType::Nullptr) return true;
  if (value.typeId() == QMetaType::QJsonValue) return value.value<QJsonValue>().isNull();
  return false;
}

QString BaseModel::textOf(const QVariant& value) {
  // Unset and null values both read as "". So do lists and maps (the cases below), which have no
  // text form here.
  if (!value.isValid() || isNullValue(value)) return QStringLiteral("");
  switch (value.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QStringList:
      return QStringLiteral("");
    case QMetaType::Double: {
      // Whole numbers read without a fraction, like the server's own texts.
      // The range is checked before the cast: a double outside qint64 (or NaN)
      // must never be converted to it.
      const double d = value.toDouble();
      if (!std::isfinite(d)) return QStringLiteral("");
      // A whole number under 1e15 prints as an integer: 12.0 reads "12". Other values use 15
      // significant digits: 2.5 reads "2.5", 1e16 reads "1e+16".
      if (qAbs(d) < 1e15 && d == std::trunc(d)) return QString::number(qint64(d));
      return QString::number(d, 'g', 15);
    }
    default:
      break;
  }
  // Other types use QVariant's own conversion, for example the int 7 reads "7".
  if (value.canConvert<QString>()) return value.toString();
  return QStringLiteral("");
}

bool BaseModel::respondsTo(const QString& property) const {
  for (const Field& f : fieldTable())
    if (f.property == property) return true;
  return extraArchivedProperties().contains(property);
}

// An invalid value removes the entry, so isSet() is false afterwards.
void BaseModel::setField(const QString& property, const QVariant& value) {
  if (!value.isValid())
    m_values.remove(property);
  else
    m_values.insert(property, value);
}

QString BaseModel::text(const QString& property) const {
  return textOf(m_values.value(property));
}

namespace {

// Fills `record` by its field table, each value as `valueOf(jsonKey)` gives
// it: a null value is skipped, an invalid one (a missing key) unsets.
template <class ValueOf>
void fill(BaseModel& record, ValueOf&& valueOf) {
  for (const BaseModel::Field& f : record.fieldTable()) {
    const QVariant value = valueOf(f.jsonKey);
    // A null is skipped and the property keeps its old value. A missing key arrives as an invalid
    // QVariant, and assignField() with it unsets the property.
    if (BaseModel::isNullValue(value)) continue;
    record.assignField(f.property, value);
  }
}

}  // namespace

// A record without a table would fall back to the reply's own keys, but it
// then has no property to set: nothing is filled.
void BaseModel::setAttributes(const QVariantMap& dic) {
  fill(*this, [&](const QString& key) { return dic.value(key); });
}

void BaseModel::setAttributes(
    const QVariantMap& dic,
    const std::function<QVariant(const QString& jsonKey, const QVariant& value)>& adjust) {
  fill(*this, [&](const QString& key) { return adjust(key, dic.value(key)); });
}

void BaseModel::setAttributes(const QJsonObject& dic) {
  fill(*this, [&](const QString& key) { return dic.value(key).toVariant(); });
}

void BaseModel::setAttributes(
    const QJsonObject& dic,
    const std::function<QVariant(const QString& jsonKey, const QJsonValue& value)>& read) {
  fill(*this, [&](const QString& key) { return read(key, dic.value(key)); });
}

// Unset and null values are both left out. Properties named by extraArchivedProperties() are
// included along with the table's.
QVariantMap BaseModel::archive() const {
  QVariantMap out;
  auto add = [&](const QString& property) {
    const QVariant v = m_values.value(property);
    if (v.isValid() && !isNullValue(v)) out.insert(property, v);
  };
  for (const Field& f : fieldTable())
    add(f.property);
  for (const QString& p : extraArchivedProperties())
    add(p);
  return out;
}

// A property absent from the map is looked up as an invalid QVariant, so restoring unsets it.
void BaseModel::restore(const QVariantMap& archived) {
  for (const Field& f : fieldTable())
    assignField(f.property, archived.value(f.property));
  for (const QString& p : extraArchivedProperties())
    assignField(p, archived.value(p));
}

QVariantMap BaseModel::getDictionaryByAttributes() const {
  QVariantMap out;
  // Only unset properties are skipped here, so a stored null is kept under its JSON key, unlike in
  // archive().
  for (const Field& f : fieldTable()) {
    const QVariant v = m_values.value(f.property);
    if (v.isValid()) out.insert(f.jsonKey, v);
  }
  return out;
}

QString BaseModel::description() const {
  QString body;
  for (const Field& f : fieldTable()) {
    const QVariant v = m_values.value(f.property);
    if (!v.isValid()) {
      body += QStringLiteral(" [%1=nil] ").arg(f.property);
    } else if (isSecretProperty(f.property)) {
      body += QStringLiteral(" [%1=<hidden>] ").arg(f.property);
    } else {
      QString shown = textOf(v);
      if (shown.isEmpty() &&
          (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QVariantMap)) {
        // textOf() gives "" for containers, so lists and maps are written as compact JSON instead.
        shown = QString::fromUtf8(QJsonDocument::fromVariant(v).toJson(QJsonDocument::Compact));
      }
      body += QStringLiteral(" [%1=%2] ").arg(f.property, shown);
    }
  }
  const QString custom = customDescription();
  // For example: "HomeADListItem:{ [title=Hi]  [advId=nil] }", with the custom text added after a
  // comma when there is any.
  if (!custom.isEmpty()) return QStringLiteral("%1:{%2,%3}").arg(className(), body, custom);
  return QStringLiteral("%1:{%2}").arg(className(), body);
}
