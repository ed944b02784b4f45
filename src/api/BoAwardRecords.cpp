/*
 * Fills the treasure-room records from reply maps and reads reply values for them. Encrypted
 * fields pass through boAwardStoreDecrypted with the DES key of the endpoint they come from,
 * chosen in each record's assignField override. Numeric fields go through boAwardIntegerValue,
 * which answers 0 for anything it cannot read. The history and room containers append one page of
 * items per initWithDic call; the history empties first only when its reset flag is set, the room
 * only when cleanCache(true) is called.
 */
#include "api/BoAwardRecords.h"

#include <cmath>

#include "api/BoAwardAPI.h"
#include "core/net/FLEncrypt.h"

void boAwardStoreDecrypted(BaseModel& record, const QString& property, const QVariant& value,
                           const QString& desKey) {
  // An absent value is decrypted as empty text rather than skipped; a value that fails to decrypt
  // is stored as an invalid QVariant, leaving the field unset.
  const QString given = value.isValid() ? BaseModel::textOf(value) : QString();
  const auto plain = FLEncrypt::desDecrypt(given, desKey);
  record.setField(property, plain ? QVariant(*plain) : QVariant());
}

qint64 boAwardIntegerValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = value.toDouble();
      // 9e18 stays under the qint64 limit of about 9.22e18, so the cast below stays in range; NaN
      // and infinities also give 0. The cast truncates toward zero: -2.7 gives -2.
      if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return 0;
      return qint64(d);
    }
    case QMetaType::Bool:
      return value.toBool() ? 1 : 0;
    default:
      break;
  }
  // Other types are read as text. Example: "  +42kg" skips two blanks, keeps "+42" and gives 42; a
  // lone "-" or digits beyond the qint64 range make toLongLong fail and give 0.
  const QString text = BaseModel::textOf(value);
  qsizetype i = 0;
  while (i < text.size() && text.at(i).isSpace())
    ++i;
  const qsizetype start = i;
  if (i < text.size() && (text.at(i) == '-' || text.at(i) == '+')) ++i;
  while (i < text.size() && text.at(i) >= '0' && text.at(i) <= '9')
    ++i;
  bool ok = false;
  const qint64 n = text.mid(start, i - start).toLongLong(&ok);
  return ok ? n : 0;
}

void BoAwardHistoryModelItem::setPrizemessageid(const QVariant& value) {
  boAwardStoreDecrypted(*this, QStringLiteral("prizemessageid"), value,
                        BoAwardAPI::kQueryHistoryRoom.keys().desKey);
}

void BoAwardHistoryModelItem::setImgpath(const QVariant& value) {
  boAwardStoreDecrypted(*this, QStringLiteral("imgpath"), value,
                        BoAwardAPI::kQueryHistoryRoom.keys().desKey);
}

// Routes the two encrypted keys to their decrypting setters; every other key is stored as given.
void BoAwardHistoryModelItem::assignField(const QString& property, const QVariant& value) {
  if (property == QLatin1String("prizemessageid")) return setPrizemessageid(value);
  if (property == QLatin1String("imgpath")) return setImgpath(value);
  BaseModel::assignField(property, value);
}

void BoAwardHistoryModel::initWithDic(const QVariantMap& reply) {
  // The flag clears the list once and then turns itself off, so only the first page after a reset
  // replaces the list; later pages append.
  if (m_reset) {
    m_itemList.clear();
    m_reset = false;
  }
  m_currentPage = boAwardIntegerValue(reply.value(QStringLiteral("currpage")));
  m_totalPage = boAwardIntegerValue(reply.value(QStringLiteral("totalpages")));
  appendArray(reply.value(QStringLiteral("data")).toList());
}

void BoAwardHistoryModel::appendArray(const QVariantList& array) {
  for (const QVariant& element : array)
    m_itemList.append(BoAwardHistoryModelItem::initWithDataDic(element.toMap()));
}

QStringList BoAwardRoomModelItem::bocodeArray() const {
  // isSet separates an absent bocode from an empty one: an empty text still splits into one empty
  // element.
  if (!isSet(QStringLiteral("bocode"))) return {};
  return bocode().split(',');
}

void BoAwardRoomModelItem::assignField(const QString& property, const QVariant& value) {
  // Built once; these six keys are decrypted with the room endpoint's key, while bocode, nickname,
  // iswin and the rest are stored as received.
  static const QStringList decrypted{
      QStringLiteral("roomid"), QStringLiteral("accountid"),    QStringLiteral("dicenum"),
      QStringLiteral("dice"),   QStringLiteral("headportrait"), QStringLiteral("phoneaccount")};
  if (decrypted.contains(property))
    return boAwardStoreDecrypted(*this, property, value, BoAwardAPI::kQueryPrizeRoom.keys().desKey);
  BaseModel::assignField(property, value);
}

BoAwardRoomModel::BoAwardRoomModel() {
  cleanCache(true);
}

BoAwardRoomModel& BoAwardRoomModel::shareModel() {
  static BoAwardRoomModel* model = new BoAwardRoomModel;
  return *model;
}

void BoAwardRoomModel::initWithDic(const QVariantMap& reply) {
  const QVariantMap data = reply.value(QStringLiteral("data")).toMap();
  // win and my are replaced only when present, so a page without them keeps those from an earlier
  // page; all is appended, collecting participants across pages.
  if (data.contains(QStringLiteral("win")))
    winnerItem = BoAwardRoomModelItem::initWithDataDic(data.value(QStringLiteral("win")).toMap());
  if (data.contains(QStringLiteral("my")))
    selfItem = BoAwardRoomModelItem::initWithDataDic(data.value(QStringLiteral("my")).toMap());
  if (data.contains(QStringLiteral("all"))) appendArray(data.value(QStringLiteral("all")).toList());
  currentPage = boAwardIntegerValue(reply.value(QStringLiteral("currpage")));
  totalPage = boAwardIntegerValue(reply.value(QStringLiteral("totalpages")));
  const auto integer = [&](const char* key) {
    return boAwardIntegerValue(data.value(QString::fromUtf8(key)));
  };
  const auto text = [&](const char* key) {
    const QVariant v = data.value(QString::fromUtf8(key));
    return v.isValid() ? BaseModel::textOf(v) : QString();
  };
  repayJoin = integer("repayJoin");
  bousernum = integer("bousernum");
  joinnum = integer("joinnum");
  isopen = integer("isopen");
  imgpath = text("imgpath");
  prizename = text("prizename");
  shakepoints = text("shakepoints");
  opentime = text("opentime");
  jointype = integer("jointype");
  joincount = text("joincount");
  joinprice = text("joinprice");
}

void BoAwardRoomModel::appendArray(const QVariantList& array) {
  for (const QVariant& element : array)
    m_itemLists.append(BoAwardRoomModelItem::initWithDataDic(element.toMap()));
}

void BoAwardRoomModel::cleanCache(bool clean) {
  // With false nothing happens, so getBoAwardRoomInfo can pass its reset flag straight in.
  if (!clean) return;
  m_itemLists.clear();
  // -1 makes the next request ask page 0, since the caller asks currentPage + 1.
  currentPage = -1;
  totalPage = repayJoin = bousernum = joinnum = isopen = 0;
  imgpath.clear();
  prizename.clear();
  shakepoints.clear();
  opentime.clear();
  jointype = -1;
  joincount.clear();
  joinprice.clear();
  selfItem.reset();
  winnerItem.reset();
}
