#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtGlobal>
#include <optional>

// What a write that spends leaves on the server, in the account's two
// histories: "我的摇币" (every change of the coins) and "我的奖金" (every change
// of the bonus). Each change is a row that names what it was for ("fromname")
// and its amount; the server adds a row newest first and never changes one.
// A write whose answer was lost is judged by its own rows: rows newer than the
// read made right before it went out, that name what it did, by exactly its
// amount, and that no other write of the app has taken (claimed by a write
// judged before, or left by a write the app made since).
//
// The rows the server writes (its own texts):
//   lottery bets          coins  "购买彩票"              -coins
//   phone credit          coins  "话费充值：<number>"     -coins
//   a prize for coins     coins  "兑换奖品：<prize>"      -coins
//   coins recharged       coins  "摇币充值"              +coins (those on top included)
//   bonus paid for        bonus  "奖金支付：<subject>"   -cents (the order's subject: the
//                                                         prize's name, "摇币充值", "博奖")
namespace WriteTrace {

enum class Book { Coins, Bonus };
// "coins" or "bonus", as a kept write names the history.
QString bookName(Book book);

// A row a write leaves: its history, what it names and its amount (coins, or
// cents of the bonus; below 0 when spent).
struct Row {
  Book book = Book::Coins;
  QString name;
  qint64 amount = 0;
  bool operator==(const Row&) const = default;

  QVariantMap toMap() const;
  static std::optional<Row> fromMap(const QVariantMap& map);
};
QVariantList toList(const QList<Row>& rows);
QList<Row> rowsFromList(const QVariantList& list);

Row lottery(qint64 coins);
Row phoneCredit(const QString& number, qint64 coins);
Row prizeForCoins(const QString& prizeName, qint64 coins);
Row recharged(qint64 coins);
Row bonusPaid(const QString& subject, qint64 cents);

// A row as a read of a history gives it. Its id tells it from every other row
// of the account's history: what it says and the balance it left.
struct Seen {
  Book book = Book::Coins;
  QString type;  // "pointstype"
  QString name;  // "fromname"
  qint64 amount = 0;
  QString time;  // "createtime"
  qint64 balanceAfter = 0;
  QString id() const;
};

// The rows of `rows` found among `fresh` (rows newer than the read before the
// write, newest first), as the ids of the rows they take; none when one of
// them is not there. A row is taken only when unclaimed, and only once the
// app's own writes made since (`ownMade`: the rows they left) have taken
// theirs: rows alike are alike, so it counts them.
std::optional<QStringList> find(const QList<Row>& rows, const QList<Seen>& fresh,
                                const QSet<QString>& claimed, const QList<Row>& ownMade);

}  // namespace WriteTrace
