/*
 * Builds the countdown, cost, join and result texts of the prize-draw rooms, and small index
 * helpers for the room pager. None of the functions keep state; each reads only its arguments, so
 * the same inputs give the same text.
 */
#include "rooms/BoAwardFormat.h"

#include "api/BoAwardRecords.h"

namespace BoAwardFormat {

namespace {
QString two(qint64 n) {
  // Pads to at least two digits: 7 becomes "07", while 123 stays "123".
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
}  // namespace

QString lobbyCountdown(qint64 seconds) {
  // A negative count shows as zero. 90061 seconds gives one day, one hour, one minute and one
  // second, each padded to two digits.
  seconds = std::max<qint64>(0, seconds);
  return QStringLiteral("%1天 %2时 %3`  %4``")
      .arg(two(seconds / 86400), two(seconds / 3600 % 24), two(seconds / 60 % 60),
           two(seconds % 60));
}

qint64 secondsUntil(const QString& opentime, const QDateTime& now) {
  const QDateTime at =
      QDateTime::fromString(opentime.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // An open time that does not parse, and one already past, both give 0.
  if (!at.isValid()) return 0;
  return std::max<qint64>(0, now.secsTo(at));
}

bool isPaidRoom(const QString& jointype) {
  // A null type is never paid; otherwise its integer value must be 1.
  return !jointype.isNull() && boAwardIntegerValue(jointype) == 1;
}

QString costText(const BoAwardPrizeItem& prize) {
  // A prize without a jointype field counts as a coin room and shows its coin cost.
  const bool paid = prize.isSet(QStringLiteral("jointype")) && isPaidRoom(prize.jointype());
  return paid ? QStringLiteral("需支付\n%1元").arg(prize.joinprice())
              : QStringLiteral("消耗摇币\n%1个").arg(prize.shakepoints());
}

QString joinTitle(const BoAwardPrizeItem& prize) {
  return prize.isjoin() == QLatin1String("1") ? QStringLiteral("进入房间")
                                              : QStringLiteral("点击博奖");
}

SwipeHints swipeHints(int count, int index) {
  // A single page needs no hints. The last page gets only the second hint, the first page only the
  // first, and a middle page none. With 3 pages, index 2 gives {false, true}.
  if (count <= 1) return {};
  if (index + 1 == count) return {false, true};
  if (index == 0) return {true, false};
  return {};
}

int clampedIndex(int index, int count) {
  // A count of zero or less gives 0; otherwise the index is held within 0..count-1, so 5 with 3
  // pages gives 2.
  if (count <= 0) return 0;
  return std::clamp(index, 0, count - 1);
}

QString coinJoinQuestion(const QString& shakepoints) {
  return QStringLiteral("参与博奖需要消耗 %1个摇币,确定参与吗?\n参与此次博奖每人最多三次!")
      .arg(shakepoints);
}

QString coinAgainQuestion(const QString& shakepoints) {
  return QStringLiteral("再掷一次需要消耗%1个摇币,并获得博奖机会一次，确定参与吗？")
      .arg(shakepoints);
}

QString payQuestion(const QString& price) {
  return QStringLiteral("参与此博奖房间需支付%1元获得博奖机会一次，确定参与吗？").arg(price);
}

QString coinResult(qint64 points) {
  // The sum is padded as well, so 7 shows as 07.
  return QStringLiteral("恭喜摇得 %1,运气真好呀!").arg(two(points));
}

QString paidResult(const QString& code) {
  return QStringLiteral("恭喜您成功参与,获得博奖码:\n%1").arg(code);
}

QString paidNotJoined(const QString& msg) {
  return QStringLiteral("已支付，但参与失败：%1").arg(msg);
}

QString unpaidNotJoined(const QString& msg) {
  return QStringLiteral("支付结果暂未确认，暂未参与：%1").arg(msg);
}

}  // namespace BoAwardFormat
