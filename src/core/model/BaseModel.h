#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

// The base of every record filled from a server reply.
//
// A record is a value type. Its class declares one field table: the property
// names in order, each with the reply (JSON) key that fills it. That table
// drives everything the base does:
//   - setAttributes()/initWithDataDic(): for each entry, the reply's value under
//     the JSON key goes to the property as it is (no conversion). A null value
//     is skipped (the property keeps what it had); a missing key unsets it.
//     Reply keys the table does not list are ignored.
//   - archive()/restore(): a QVariantMap keyed by property name, set values only
//     (for KeyedArchive).
//   - getDictionaryByAttributes(): a QVariantMap keyed by JSON key, set values only.
//   - description(): "ClassName:{ [name=value]  [other=nil] }" for the log.
//
// Values are kept as QVariant exactly as the reply gave them, so a number where
// text is declared is kept and the text getter converts it when read (12 reads
// as "12"); a list or a dictionary where text is declared reads as "".
//
// Declaring a record (header only, usually):
//
//   class HomeADListItem : public BaseModel {
//     FL_RECORD(HomeADListItem, {"imgpath"}, {"advId", "advid"}, {"title"})
//     FL_TEXT(imgpath, setImgpath)   // QString imgpath() const; setImgpath(QVariant)
//     FL_TEXT(advId, setAdvId)
//     FL_TEXT(title, setTitle)
//     FL_VALUE(extra, setExtra)      // raw QVariant, for a property not in the table
//   };
//
//   HomeADListItem item = HomeADListItem::initWithDataDic(replyMap);
//   QList<HomeADListItem> items = recordsFromArray<HomeADListItem>(replyList);
//
// A table entry {"name"} maps the property to the JSON key of the same name;
// {"name", "key"} maps it to another key. Getters of FL_TEXT return "" while the
// property is unset; isSet("name") tells unset from empty.
//
// A property whose setter must do more than store the value (map a code to a
// picture, store a replacement text when the key is absent) overrides
// assignField(): it is what filling and restoring call for every entry.
//
//   void assignField(const QString& property, const QVariant& value) override {
//     if (property == QLatin1String("icon")) return setField("icon", iconFor(value));
//     BaseModel::assignField(property, value);
//   }
class BaseModel {
 public:
  struct Field {
    Field(const char* name) : property(QString::fromUtf8(name)), jsonKey(property) {}
    Field(const char* name, const char* key)
        : property(QString::fromUtf8(name)), jsonKey(QString::fromUtf8(key)) {}
    QString property;
    QString jsonKey;
  };
  using FieldTable = QList<Field>;

  BaseModel() = default;
  virtual ~BaseModel() = default;
  BaseModel(const BaseModel&) = default;
  BaseModel& operator=(const BaseModel&) = default;
  BaseModel(BaseModel&&) = default;
  BaseModel& operator=(BaseModel&&) = default;

  // The record's class name and field table (FL_RECORD provides both).
  virtual QString className() const { return QStringLiteral("BaseModel"); }
  virtual const FieldTable& fieldTable() const;

  // Fills the record from a reply dictionary by the field table.
  void setAttributes(const QVariantMap& dic);
  // The same, each value first passed through `adjust` (given the JSON key and
  // the reply's value), without copying the dictionary.
  void setAttributes(
      const QVariantMap& dic,
      const std::function<QVariant(const QString& jsonKey, const QVariant& value)>& adjust);
  // The same from a parsed reply's object, read in place: each value as
  // QJsonValue::toVariant() gives it, the types a QVariantMap of the same
  // reply holds (a JSON null skipped, a missing key unsets).
  void setAttributes(const QJsonObject& dic);
  // The same, each value read through `read` (given the JSON key and the
  // reply's value; an undefined QJsonValue for a missing key).
  void setAttributes(
      const QJsonObject& dic,
      const std::function<QVariant(const QString& jsonKey, const QJsonValue& value)>& read);

  // Whether the record has a setter for `property`: listed in the field table,
  // or added by a subclass through hasProperty().
  bool respondsTo(const QString& property) const;

  // The archive form: set values keyed by property name.
  QVariantMap archive() const;
  // Reads an archive form back: every archived property is assigned, and one
  // missing from the map is unset.
  void restore(const QVariantMap& archived);

  // Set values keyed by their JSON keys.
  QVariantMap getDictionaryByAttributes() const;

  // Text for the log. Secret properties show as "<hidden>".
  QString description() const;
  // Extra text appended to description() when non-empty.
  virtual QString customDescription() const { return {}; }

  // Raw access by property name. An invalid QVariant means unset.
  QVariant field(const QString& property) const { return m_values.value(property); }
  bool isSet(const QString& property) const { return m_values.contains(property); }
  void setField(const QString& property, const QVariant& value);
  // The property as text: "" while unset; numbers are converted.
  QString text(const QString& property) const;

  // The setter that filling and restoring call; a subclass may override it for
  // one property and leave the rest to the base.
  virtual void assignField(const QString& property, const QVariant& value) {
    setField(property, value);
  }

  // True for a reply's JSON null (from QJsonDocument or QJsonValue).
  static bool isNullValue(const QVariant& value);
  // A value as text, as the text getters read it.
  static QString textOf(const QVariant& value);

  bool operator==(const BaseModel& other) const { return m_values == other.m_values; }

 protected:
  // Property names archived besides the field table (e.g. fields a record
  // keeps but no reply fills). Default: none.
  virtual QStringList extraArchivedProperties() const { return {}; }
  // Properties whose values never appear in description().
  virtual bool isSecretProperty(const QString& property) const {
    Q_UNUSED(property);
    return false;
  }

 private:
  QVariantMap m_values;
};

// Declares a record class: its name, its field table and the static factory
// initWithDataDic(). Leaves the class body in the public section.
#define FL_RECORD(Class, ...)                                  \
 public:                                                       \
  QString className() const override {                         \
    return QStringLiteral(#Class);                             \
  }                                                            \
  static const ::BaseModel::FieldTable& fields() {             \
    static const ::BaseModel::FieldTable table{__VA_ARGS__};   \
    return table;                                              \
  }                                                            \
  const ::BaseModel::FieldTable& fieldTable() const override { \
    return fields();                                           \
  }                                                            \
  static Class initWithDataDic(const QVariantMap& dic) {       \
    Class record;                                              \
    record.setAttributes(dic);                                 \
    return record;                                             \
  }                                                            \
  static Class initWithDataDic(const QJsonObject& dic) {       \
    Class record;                                              \
    record.setAttributes(dic);                                 \
    return record;                                             \
  }

// A text property: `getter()` returns the value as text ("" while unset);
// `setter(value)` stores the value as given (an invalid QVariant unsets it).
#define FL_TEXT(getter, setter)               \
  QString getter() const {                    \
    return text(QStringLiteral(#getter));     \
  }                                           \
  void setter(const QVariant& value) {        \
    setField(QStringLiteral(#getter), value); \
  }

// A property of any kind, read as the raw QVariant (invalid while unset).
#define FL_VALUE(getter, setter)              \
  QVariant getter() const {                   \
    return field(QStringLiteral(#getter));    \
  }                                           \
  void setter(const QVariant& value) {        \
    setField(QStringLiteral(#getter), value); \
  }

// One record per dictionary of a reply list, in order; entries that are not
// dictionaries are skipped.
template <class Record>
QList<Record> recordsFromArray(const QVariantList& list) {
  QList<Record> out;
  out.reserve(list.size());
  for (const QVariant& v : list) {
    if (v.typeId() == QMetaType::QVariantMap || v.typeId() == QMetaType::QJsonObject)
      out.append(Record::initWithDataDic(v.toMap()));
  }
  return out;
}
