/*
 * Builds prize records in the shape the detail endpoints send, using the server's sample data
 * files and the rooms SandboxRooms keeps. adPrize() looks among the ads' own prizes first and then
 * in the exchange list. exchangePrize() reshapes exchange list items and takes their shop fields
 * from the ad named by "advid". roomPrize() builds a record from a room's fields. Every non-empty
 * record passes through withDaysLeft(), which adds "pasttime" by counting from today's date to
 * "endtime".
 */
#include "server/SandboxCatalogue.h"

#include <QDateTime>

#include "server/SandboxRooms.h"
#include "server/SandboxServer.h"

namespace SandboxCatalogue {

namespace {

// Room draw times and end times are parsed and written in this form; text in any other form reads
// as an invalid date.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The terms of every prize of the exchange list: on sale from this start,
// mailed, at most this many per user.
const QString kExchangeStart = QStringLiteral("2024-01-01 00:00:00");
// The quota is kept as text so it reaches the reply as a string, like the item's other fields.
constexpr char kExchangeQuota[] = "2";
// A room's prize is valid this long from the draw; the service itself gives
// it (its hotline, as config/official.ini has it).
constexpr int kRoomPrizeDays = 30;
constexpr char kServiceHotline[] = "400-800-0000";

// The search is a linear scan, and the first entry whose key matches wins. An empty id returns at
// once, so it cannot match entries that lack the key and read as empty text.
QVariantMap byId(const QVariant& list, const char* key, const QString& id) {
  if (id.isEmpty()) return {};
  for (const QVariant& v : list.toList())
    if (v.toMap().value(key).toString() == id) return v.toMap();
  return {};
}

QVariantMap adOf(SandboxServer& server, const QString& advid) {
  return byId(server.sampleData("home/ads.json"), "advid", advid);
}

}  // namespace

// Some source values fill several fields (name and goodsname; price three times; prizecount twice)
// so that every screen finds the name it reads. When "advid" names no ad, the shop fields hold
// invalid values.
QVariantMap exchangePrize(SandboxServer& server, const QVariantMap& item) {
  const QVariantMap ad = adOf(server, item.value("advid").toString());
  const QVariant name = item.value("prizename");
  return withDaysLeft({{"prizeid", item.value("prizeid")},
                       {"advid", item.value("advid")},
                       {"name", name},
                       {"goodsname", name},
                       {"imgpath", item.value("imgpath")},
                       {"points", item.value("dealpoints")},
                       {"rmbprice", item.value("price")},
                       {"prizeprice", item.value("price")},
                       {"realprice", item.value("price")},
                       {"prizetype", "1"},
                       {"exchangetype", "1"},
                       {"postage", "0"},
                       {"isOfficial", "0"},
                       {"isexchange", item.value("isexchange")},
                       {"isrmbbuy", item.value("isrmbbuy")},
                       {"excount", item.value("prizecount")},
                       {"rmbcount", item.value("prizecount")},
                       {"maxexcount", kExchangeQuota},
                       {"starttime", kExchangeStart},
                       {"endtime", item.value("exprietime")},
                       {"shopname", ad.value("shopname")},
                       {"adress", ad.value("shopaddress")},
                       {"msisdn", ad.value("shopphone")},
                       {"issell", "1"},
                       {"prizelevel", "1"},
                       {"userules", QStringLiteral("有效期内使用")},
                       {"rule", QStringLiteral("摇币兑换,包邮到家")},
                       {"note", name}});
}

QVariantMap adPrize(SandboxServer& server, const QString& prizeid) {
  const QVariantMap own = byId(server.sampleData("home/prizes.json"), "prizeid", prizeid);
  // The ad's own prize records are passed on as they stand, with only "pasttime" added. The
  // exchange list is consulted only when no own prize has the id, so an id found in both lists
  // gives the own prize.
  if (!own.isEmpty()) return withDaysLeft(own);
  const QVariantMap item =
      byId(server.sampleData("exchange/queryExPrize_new.json"), "prizeid", prizeid);
  return item.isEmpty() ? QVariantMap() : exchangePrize(server, item);
}

QVariantMap officialPrize(SandboxServer& server, const QString& prizeid) {
  const QVariantMap prize = byId(server.sampleData("deal/prizes.json"), "prizeid", prizeid);
  // An unknown id gives the empty map unchanged, without going through withDaysLeft().
  return prize.isEmpty() ? prize : withDaysLeft(prize);
}

QVariantMap roomPrize(SandboxServer& server, const QString& prizemessageid) {
  if (prizemessageid.isEmpty()) return {};
  const QVariantMap room = SandboxRooms::room(server, prizemessageid);
  if (room.isEmpty()) return {};
  // A room with jointype 1 is paid for in money: its points read "0", its money price is its
  // joinprice, and only isrmbbuy is set. Any other jointype is the reverse: its price is in shake
  // points and only isexchange is set.
  const bool paid = room.value("jointype").toInt() == 1;
  const QString opens = room.value("opentime").toString();
  const QDateTime draw = QDateTime::fromString(opens, kDateFormat);
  const QVariant name = room.value("prizename");
  return withDaysLeft(
      {{"prizeid", prizemessageid},
       {"name", name},
       {"goodsname", name},
       {"imgpath", room.value("imgpath")},
       {"prizetype", "1"},
       {"points", paid ? QStringLiteral("0") : room.value("shakepoints").toString()},
       {"rmbprice", paid ? room.value("joinprice").toString() : QStringLiteral("0")},
       {"isexchange", paid ? "0" : "1"},
       {"isrmbbuy", paid ? "1" : "0"},
       {"isOfficial", "1"},
       {"exchangetype", "1"},
       {"postage", "0"},
       {"starttime", opens},
       {"endtime", draw.isValid() ? draw.addDays(kRoomPrizeDays).toString(kDateFormat) : opens},
       {"shopname", QStringLiteral("蕨光灯博奖")},
       {"msisdn", kServiceHotline},
       {"userules", QStringLiteral("开奖后%1天内领取").arg(kRoomPrizeDays)},
       {"rule", QStringLiteral("开奖后中奖者在我的奖池中领取，包邮到家。")},
       {"note", QStringLiteral("博奖房间%1的奖品。").arg(room.value("name").toString())}});
}

QVariantMap shopOf(SandboxServer& server, const QVariantMap& prize) {
  const QVariantMap ad = adOf(server, prize.value("advid").toString());
  // The prize's own text wins unless it is empty; otherwise the ad's field is used. The key names
  // differ between the two: the prize's "adress" against the ad's "shopaddress", and the prize's
  // "msisdn" against the ad's "shopphone".
  const auto either = [&](const char* own, const char* ads) {
    const QString text = prize.value(own).toString();
    return text.isEmpty() ? ad.value(ads).toString() : text;
  };
  return {{"shopname", either("shopname", "shopname")},
          {"adress", either("adress", "shopaddress")},
          {"msisdn", either("msisdn", "shopphone")}};
}

std::optional<int> daysLeft(const QString& endtime) {
  // Cutting at the first '.' drops a fractional-seconds tail before parsing against kDateFormat.
  const QDateTime end = QDateTime::fromString(endtime.section(QLatin1Char('.'), 0, 0), kDateFormat);
  if (!end.isValid()) return std::nullopt;
  // Only calendar dates are compared, not times: an end later today gives 0, an end tomorrow gives
  // 1, and a past end gives a negative count clamped to 0. Today here is the wall-clock date from
  // QDate::currentDate(), not SandboxActivity::today().
  return int(qMax<qint64>(0, QDate::currentDate().daysTo(end.date())));
}

QVariantMap withDaysLeft(QVariantMap record) {
  // When "endtime" does not read, no "pasttime" is inserted, and any "pasttime" the record already
  // holds stays as it was.
  if (const auto days = daysLeft(record.value("endtime").toString()))
    record.insert("pasttime", QString::number(*days));
  return record;
}

}  // namespace SandboxCatalogue
