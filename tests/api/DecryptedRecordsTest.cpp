#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "api/HomeADListItem.h"
#include "api/HomeModelSupport.h"
#include "core/net/FLEncrypt.h"

namespace {

const QString kDes = "Ab3dE5g7";

QString enc(const QString& text) {
  return *FLEncrypt::desEncrypt(text, kDes);
}

}  // namespace

// Records read straight from a parsed list, their listed fields decrypted as
// they are read, equal the records the same reply gives as a QVariant list:
// a field that decrypts gives its plain text; one that does not (plain text,
// a number, a list, text under another key, empty) stays as it came; null
// and missing fields behave as in any record; items that are not objects
// are skipped.
TEST(DecryptedRecords, FromTheParsedReplyAsFromTheMap) {
  const QString otherKey = *FLEncrypt::desEncrypt("9", "87654321");
  const QJsonArray items{
      QJsonObject{{"advid", enc("1001")}, {"imgpath", enc("http://h/图.svg")}, {"points", "10"}},
      QJsonObject{{"advid", "plain-text"}, {"imgpath", ""}, {"advname", enc("not listed")}},
      QJsonObject{{"advid", 12}, {"imgpath", QJsonArray{enc("x")}}, {"type", QJsonValue::Null}},
      QJsonObject{{"advid", QJsonValue::Null}, {"imgpath", otherKey}},
      QJsonObject{{"advid", "uhbGoCVxJa8"}, {"imgpath", QJsonObject{{"a", 1}}}},
      QJsonValue(5),
      QJsonValue::Null,
      QJsonObject{},
  };
  const QStringList fields{"advid", "imgpath"};
  for (const QString& key : {kDes, QString()}) {
    const QList<HomeADListItem> fromObjects =
        HomeModelSupport::decryptedRecords<HomeADListItem>(QJsonValue(items), fields, key);
    const QList<HomeADListItem> fromMaps =
        HomeModelSupport::decryptedRecords<HomeADListItem>(items.toVariantList(), fields, key);
    ASSERT_EQ(fromObjects.size(), 6);
    EXPECT_EQ(fromObjects, fromMaps) << key.isNull();
    for (qsizetype i = 0; i < fromObjects.size(); ++i)
      for (const BaseModel::Field& f : HomeADListItem::fields())
        EXPECT_EQ(fromObjects[i].field(f.property).typeId(), fromMaps[i].field(f.property).typeId())
            << i << " " << f.property.toStdString();
  }
  const auto records =
      HomeModelSupport::decryptedRecords<HomeADListItem>(QJsonValue(items), fields, kDes);
  EXPECT_EQ(records[0].advid(), "1001");
  EXPECT_EQ(records[0].imgpath(), "http://h/图.svg");
  EXPECT_EQ(records[1].advid(), "plain-text");
  EXPECT_EQ(records[1].advname(), enc("not listed"));
  EXPECT_EQ(records[2].advid(), "12");
  EXPECT_EQ(records[3].imgpath(), otherKey);
  EXPECT_FALSE(records[3].isSet("advid"));

  // Anything but a list gives no records.
  for (const QJsonValue& data : {QJsonValue(QJsonObject{{"advid", enc("1")}}), QJsonValue("x"),
                                 QJsonValue(), QJsonValue(QJsonValue::Null)})
    EXPECT_TRUE(HomeModelSupport::decryptedRecords<HomeADListItem>(data, fields, kDes).isEmpty());
}
