#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

class SandboxServer;

// Prizes won by shaking, and each account's new-prize tips ("最新中奖" of
// "queryPrizehint.do"): the account's latest wins, newest first. The sample
// accounts' tips start from data/prizes/tips.json; any other account has none
// until it wins.
namespace SandboxWins {

// The most tips an account keeps.
inline constexpr int kMaxTips = 10;

// The goods prize `prizeid` of the ad `ad` (its "awards" name it), won now:
// held in the account's pool with an exchange id of its own, the ad's shop
// and the prize's period, and named first in the account's tips. False (and
// nothing changed) when the ad sells no such prize.
bool awardGoods(SandboxServer& server, const QString& accountId, const QVariantMap& ad,
                const QString& prizeid);

// The prize (a record as SandboxCatalogue gives it) won at `when`
// ("yyyy-MM-dd HH:mm:ss"): one unit held first in the account's pool, dated
// then, and named first in the account's tips. (A treasure room's draw
// grants its prize this way.)
void award(SandboxServer& server, const QString& accountId, const QVariantMap& prize,
           const QString& when);

// The account's tips as "queryPrizehint.do" sends them: one section
// {"tipHead", "contents": [{"prizename", "exchangetime"}]}, or none.
QVariantList tipsOf(SandboxServer& server, const QString& accountId);

}  // namespace SandboxWins
