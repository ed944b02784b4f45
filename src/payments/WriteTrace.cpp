/*
 * Describes the rows a write leaves in the coin and bonus histories, stores them as maps, and
 * matches them against rows read back from the server. find pairs each expected row with the
 * oldest fresh row that matches and is neither claimed nor already taken. It refuses when the
 * app's own later writes could account for every such match.
 */
#include "payments/WriteTrace.h"

#include <algorithm>

namespace WriteTrace {

namespace {

constexpr char kBook[] = "book";
constexpr char kName[] = "name";
constexpr char kAmount[] = "amount";

bool sameRow(const Row& row, const Seen& seen) {
  return row.book == seen.book && row.name == seen.name && row.amount == seen.amount;
}

}  // namespace

QString bookName(Book book) {
  return book == Book::Coins ? QStringLiteral("coins") : QStringLiteral("bonus");
}

QVariantMap Row::toMap() const {
  return {{kBook, bookName(book)}, {kName, name}, {kAmount, amount}};
}

std::optional<Row> Row::fromMap(const QVariantMap& map) {
  const QString book = map.value(kBook).toString();
  // A book text other than the two names, or an amount that is not an integer, rejects the map; a
  // missing name reads as empty.
  if (book != bookName(Book::Coins) && book != bookName(Book::Bonus)) return std::nullopt;
  bool ok = false;
  const qint64 amount = map.value(kAmount).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return Row{book == bookName(Book::Coins) ? Book::Coins : Book::Bonus, map.value(kName).toString(),
             amount};
}

QVariantList toList(const QList<Row>& rows) {
  QVariantList list;
  for (const Row& row : rows)
    list.append(row.toMap());
  return list;
}

QList<Row> rowsFromList(const QVariantList& list) {
  QList<Row> rows;
  for (const QVariant& v : list)
    if (const auto row = Row::fromMap(v.toMap())) rows.append(*row);
  return rows;
}

Row lottery(qint64 coins) {
  return {Book::Coins, QStringLiteral("购买彩票"), -coins};
}

Row phoneCredit(const QString& number, qint64 coins) {
  return {Book::Coins, QStringLiteral("话费充值：") + number, -coins};
}

Row prizeForCoins(const QString& prizeName, qint64 coins) {
  return {Book::Coins, QStringLiteral("兑换奖品：") + prizeName, -coins};
}

Row recharged(qint64 coins) {
  return {Book::Coins, QStringLiteral("摇币充值"), coins};
}

Row bonusPaid(const QString& subject, qint64 cents) {
  return {Book::Bonus, QStringLiteral("奖金支付：") + subject, -cents};
}

QString Seen::id() const {
  // The id joins every field, time and balance left included, so two rows alike in book, name and
  // amount still get different ids.
  return QStringList{bookName(book),          type, name,
                     QString::number(amount), time, QString::number(balanceAfter)}
      .join(QLatin1Char('|'));
}

std::optional<QStringList> find(const QList<Row>& rows, const QList<Seen>& fresh,
                                const QSet<QString>& claimed, const QList<Row>& ownMade) {
  // A write without rows gives no match, since there is nothing to judge it by.
  if (rows.isEmpty()) return std::nullopt;
  QStringList taken;
  for (const Row& row : rows) {
    // Unclaimed rows like it, oldest first: the write went out right after
    // the read before it.
    QStringList candidates;
    for (auto it = fresh.crbegin(); it != fresh.crend(); ++it) {
      const QString id = it->id();
      if (sameRow(row, *it) && !claimed.contains(id) && !taken.contains(id)) candidates << id;
    }
    // The app's own writes made since take rows like it first.
    const qsizetype own = std::count(ownMade.cbegin(), ownMade.cend(), row);
    // Example: one expected lottery row of -200, two unclaimed alike rows and one alike row in
    // ownMade give 2 > 1, so the oldest row is taken; with two alike rows in ownMade nothing
    // matches.
    if (candidates.size() <= own) return std::nullopt;
    taken << candidates.first();
  }
  return taken;
}

}  // namespace WriteTrace
