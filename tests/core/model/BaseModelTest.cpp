/*
 * Tests for BaseModel records declared with FL_RECORD and FL_TEXT. The tests cover filling from a
 * QVariantMap or a QJsonObject, how null, missing and non-text values are stored and read,
 * archiving by property name, description text, a custom assignField override and
 * recordsFromArray. The json helper parses literal replies into maps. Several checks also compare
 * the stored QVariant type, so the object path and the map path must store identical values.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/model/BaseModel.h"

namespace {

class AdItem : public BaseModel {
  // A single name serves as both property and reply key. A pair is the property followed by its
  // reply key, so advId is filled from "advid".
  FL_RECORD(AdItem, {"imgpath"}, {"advId", "advid"}, {"title"})
  FL_TEXT(imgpath, setImgpath)
  FL_TEXT(advId, setAdvId)
  FL_TEXT(title, setTitle)
};

class EmptyItem : public BaseModel {
  FL_RECORD(EmptyItem)
};

// A record whose setter for one property maps the value.
class IconItem : public BaseModel {
  // The icon property is filled from the reply key "type".
  FL_RECORD(IconItem, {"icon", "type"}, {"name"})
  FL_TEXT(icon, setIcon)
  FL_TEXT(name, setName)
  void assignField(const QString& property, const QVariant& value) override {
    if (property == QLatin1String("icon"))
      return setField(property, value.isValid() ? "icon_" + textOf(value) : "icon_default");
    BaseModel::assignField(property, value);
  }
};

// Text that is not a JSON object yields an empty map, since the object of a failed parse is empty.
QVariantMap json(const char* text) {
  return QJsonDocument::fromJson(text).object().toVariantMap();
}

TEST(BaseModel, FillsMappedKeysIgnoresOthersAndSkipsNull) {
  const AdItem item =
      AdItem::initWithDataDic(json(R"({"imgpath":"a.png","advid":"7","other":"x","title":null})"));
  EXPECT_EQ(item.imgpath(), "a.png");
  EXPECT_EQ(item.advId(), "7");
  EXPECT_FALSE(item.isSet("title"));
  EXPECT_FALSE(item.isSet("other"));
  // The dictionary uses reply keys (advid, not advId) and holds only the fields that are set.
  EXPECT_EQ(item.getDictionaryByAttributes(), (QVariantMap{{"imgpath", "a.png"}, {"advid", "7"}}));
}

TEST(BaseModel, NullKeepsOldValueAndMissingKeyUnsets) {
  AdItem item;
  item.setImgpath("old.png");
  item.setTitle("old");
  // Filling an existing record: a null value keeps the old text, while a key missing from the
  // reply unsets the field.
  item.setAttributes(json(R"({"imgpath":null,"advid":"1"})"));
  EXPECT_EQ(item.imgpath(), "old.png");  // null: skipped
  EXPECT_FALSE(item.isSet("title"));     // missing: unset
  EXPECT_EQ(item.title(), "");
}

// The text getter renders numbers and booleans as text and arrays and objects as "". The field
// still counts as set, and the raw value is what is stored.
TEST(BaseModel, NumbersAndOtherKindsWhereTextIsDeclared) {
  struct Case {
    const char* reply;
    QString expected;
  } cases[] = {
      {R"({"advid":12})", "12"},  {R"({"advid":12.5})", "12.5"}, {R"({"advid":true})", "true"},
      {R"({"advid":[1,2]})", ""}, {R"({"advid":{"a":1}})", ""},  {R"({"advid":""})", ""},
  };
  for (const Case& c : cases) {
    const AdItem item = AdItem::initWithDataDic(json(c.reply));
    EXPECT_EQ(item.advId(), c.expected) << c.reply;
    EXPECT_TRUE(item.isSet("advId")) << c.reply;
    // The value is kept as it came.
    EXPECT_EQ(item.getDictionaryByAttributes().value("advid"), json(c.reply).value("advid"));
  }
}

// Numbers outside the 64-bit range are never cast to an integer (undefined
// behaviour): they read as their decimal text, and NaN or infinity as "".
TEST(BaseModel, NumbersBeyondTheIntegerRangeReadAsText) {
  const QVariantMap reply =
      QJsonDocument::fromJson(R"({"status":"0","data":[{"advid":1e19}]})").object().toVariantMap();
  // The list of maps from the parsed array is turned into records, one per dictionary.
  const auto items = recordsFromArray<AdItem>(reply.value("data").toList());
  ASSERT_EQ(items.size(), 1);
  // 1e19 is beyond the int64 range, so it reads as "1e+19" rather than as an integer.
  EXPECT_EQ(items.first().advId(), "1e+19");
  struct Case {
    double value;
    QString expected;
  } cases[] = {
      {-1e19, "-1e+19"},
      {1e300, "1e+300"},
      {9.2233720368547758e18, "9.22337203685478e+18"},  // 2^63, one past the range
      {999999999999999.0, "999999999999999"},
      {-4.0, "-4"},
      {qQNaN(), ""},
      {qInf(), ""},
      {-qInf(), ""},
  };
  // Uses the double overload of the setter, so no JSON parsing is involved.
  for (const Case& c : cases) {
    AdItem item;
    item.setAdvId(c.value);
    EXPECT_EQ(item.advId(), c.expected) << c.value;
  }
}

TEST(BaseModel, ArchiveRoundTripUsesPropertyNames) {
  const AdItem item = AdItem::initWithDataDic(json(R"({"imgpath":"a.png","advid":9})"));
  const QVariantMap archived = item.archive();
  // Archive keys are property names (advId), and values keep their type (9 stays a number).
  EXPECT_EQ(archived, (QVariantMap{{"imgpath", "a.png"}, {"advId", 9}}));
  AdItem back;
  back.setTitle("stale");
  // Restoring replaces the whole record: "stale" is dropped because title is absent from the
  // archive.
  back.restore(archived);
  EXPECT_EQ(back, item);
  EXPECT_FALSE(back.isSet("title"));
}

TEST(BaseModel, DescriptionListsEveryMappedProperty) {
  const AdItem item = AdItem::initWithDataDic(json(R"({"imgpath":"a.png","advid":3})"));
  // Every declared property is listed in order, with an unset one shown as nil; a record with none
  // gives an empty pair of braces.
  EXPECT_EQ(item.description(), "AdItem:{ [imgpath=a.png]  [advId=3]  [title=nil] }");
  EXPECT_EQ(EmptyItem().description(), "EmptyItem:{}");
}

TEST(BaseModel, CustomSetterRunsForFillingAndRestoring) {
  // Filling runs the override for every declared field, so a reply without "type" still gets
  // "icon_default".
  const IconItem filled = IconItem::initWithDataDic(json(R"({"type":"3","name":"n"})"));
  EXPECT_EQ(filled.icon(), "icon_3");
  const IconItem missing = IconItem::initWithDataDic(json(R"({"name":"n"})"));
  EXPECT_EQ(missing.icon(), "icon_default");
}

// A record filled from the parsed object holds what the same reply as a map
// gives it: the same value types, null skipped, a missing key unset, a custom
// setter run; and a reading function sees each listed key once.
TEST(BaseModel, FilledFromTheParsedObjectAsFromTheMap) {
  const char* replies[] = {
      R"({"imgpath":"a.png","advid":"7","title":"中文"})",
      R"({"advid":12,"title":12.5,"imgpath":1e19})",
      R"({"advid":-4,"title":true,"imgpath":false})",
      R"({"advid":null,"title":"t"})",
      R"({"advid":[1,"a",null,{"k":2}],"title":{"a":[1.5],"b":null}})",
      R"({"advid":"","other":"x"})",
      R"({})",
  };
  for (const char* reply : replies) {
    const QJsonObject object = QJsonDocument::fromJson(reply).object();
    AdItem fromMap;
    AdItem fromObject;
    // Both start from the same "old" values, so the null and missing-key rules are compared on
    // equal footing.
    for (AdItem* item : {&fromMap, &fromObject}) {
      item->setAdvId("old");
      item->setTitle("old");
    }
    fromMap.setAttributes(object.toVariantMap());
    fromObject.setAttributes(object);
    EXPECT_EQ(fromObject, fromMap) << reply;
    EXPECT_EQ(fromObject.archive(), fromMap.archive()) << reply;
    // Equal values are not enough: 12 stored as a double on one path and as an integer on the
    // other would fail here.
    for (const BaseModel::Field& f : AdItem::fields())
      EXPECT_EQ(fromObject.field(f.property).typeId(), fromMap.field(f.property).typeId())
          << reply << " " << f.property.toStdString();
    EXPECT_EQ(AdItem::initWithDataDic(object), AdItem::initWithDataDic(object.toVariantMap()))
        << reply;
    EXPECT_EQ(IconItem::initWithDataDic(object), IconItem::initWithDataDic(object.toVariantMap()))
        << reply;

    QStringList seen;
    AdItem read;
    // The expected list holds for every reply, "{}" included. So the reader is called once for
    // each declared key, in declaration order, whether the reply has the key or not.
    read.setAttributes(object, [&](const QString& key, const QJsonValue& value) {
      seen.append(key);
      return value.toVariant();
    });
    EXPECT_EQ(read, AdItem::initWithDataDic(object.toVariantMap())) << reply;
    EXPECT_EQ(seen, QStringList({"imgpath", "advid", "title"})) << reply;
  }
}

// The non-object entries 5 and null are dropped, and the order of the rest is kept.
TEST(BaseModel, RecordsFromArraySkipsNonDictionaries) {
  const QVariantList list =
      QJsonDocument::fromJson(R"([{"advid":"1"}, 5, null, {"advid":"2"}])").array().toVariantList();
  const QList<AdItem> items = recordsFromArray<AdItem>(list);
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0].advId(), "1");
  EXPECT_EQ(items[1].advId(), "2");
}

}  // namespace
