#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class SandboxServer;

// The prizes this server offers, one record per prize id, in the form the
// detail endpoints send: what the lists show, the detail screens read and the
// purchase routes sell. Every record carries its period ("starttime",
// "endtime") and the days left ("pasttime"), counted from today.
namespace SandboxCatalogue {

// A prize an ad sells, with that ad in "advid": one of the ads' own prizes
// (home/prizes.json, listed on sale in the ad) or one of the exchange list
// (exchange/queryExPrize_new.json, each naming its ad, whose shop it takes);
// empty when there is none.
QVariantMap adPrize(SandboxServer& server, const QString& prizeid);
// A prize of the exchange list, from its list item.
QVariantMap exchangePrize(SandboxServer& server, const QVariantMap& item);
// An official prize (deal/prizes.json); empty when there is none.
QVariantMap officialPrize(SandboxServer& server, const QString& prizeid);
// The prize of a treasure room, named by the room's prize message id: valid
// for 30 days from the draw; empty for an unknown room.
QVariantMap roomPrize(SandboxServer& server, const QString& prizemessageid);

// The shop that gives the prize, as a held prize's detail names it ("商家电话",
// "兑换地址"): "shopname", "adress" and "msisdn" from the prize's own record,
// each one it lacks from the ad that sells it ("advid"); empty texts when
// neither says.
QVariantMap shopOf(SandboxServer& server, const QVariantMap& prize);

// The whole days from today until `endtime` ("yyyy-MM-dd HH:mm:ss", possibly
// followed by a fraction), 0 once it has passed; nothing when it does not read.
std::optional<int> daysLeft(const QString& endtime);
// The record with "pasttime" counted from its "endtime" (as it was when the
// end does not read).
QVariantMap withDaysLeft(QVariantMap record);

}  // namespace SandboxCatalogue
