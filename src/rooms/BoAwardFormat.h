#pragma once

#include <QDateTime>
#include <QString>

class BoAwardPrizeItem;

// The texts and small rules of the room lobby and the join.
namespace BoAwardFormat {

// A lobby cell's countdown: "dd天 HH时 mm`  ss``" ("01天 02时 03`  04``").
QString lobbyCountdown(qint64 seconds);
// Seconds from `now` to the draw time "yyyy-MM-dd HH:mm:ss" (device time
// zone); 0 when the time has passed or does not parse.
qint64 secondsUntil(const QString& opentime, const QDateTime& now);

// A paid room: "jointype" present with the integer value 1.
bool isPaidRoom(const QString& jointype);
// "需支付\n%@元" with "joinprice" in a paid room, else "消耗摇币\n%@个" with "shakepoints".
QString costText(const BoAwardPrizeItem& prize);
// "进入房间" once joined ("isjoin" "1"), else "点击博奖".
QString joinTitle(const BoAwardPrizeItem& prize);

// Which swipe hints show on page `index` of `count` prizes.
struct SwipeHints {
  bool left = false;
  bool right = false;
  bool operator==(const SwipeHints&) const = default;
};
SwipeHints swipeHints(int count, int index);
// The page index kept inside the list (a pull past either end): 0 for none.
int clampedIndex(int index, int count);

// The confirmations and result alerts of a join.
QString coinJoinQuestion(const QString& shakepoints);   // from the lobby
QString coinAgainQuestion(const QString& shakepoints);  // from the room
QString payQuestion(const QString& price);
QString coinResult(qint64 points);  // "恭喜摇得 %02ld,运气真好呀!"
QString paidResult(const QString& code);
QString paidNotJoined(const QString& msg);  // "已支付，但参与失败：%@"
// A join whose payment is not known to be done (still processing).
QString unpaidNotJoined(const QString& msg);  // "支付结果暂未确认，暂未参与：%@"

}  // namespace BoAwardFormat
