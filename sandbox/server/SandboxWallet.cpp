/*
 * Keeps two histories for each account, coins and bonus, which differ only in a Book's fields and
 * in whether amounts are cents. The balance lives on the account record from SandboxUsers. The
 * rows live in state() under "wallet/history/<id>", newest first, with amounts stored as signed
 * integers. change() moves the balance and adds a row in one step. page() turns the rows into the
 * reply's months, with each row's running balance worked out backwards from the current balance.
 */
#include "server/SandboxWallet.h"

#include <QDateTime>

#include "server/SandboxMoney.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace SandboxWallet {

namespace {

// Rows on one page of a history.
constexpr int kRowsPerPage = 5;

// One of the two histories: the record field of its balance, the reply keys of
// its rows and subtotals, and how its amounts are written.
struct Book {
  const char* name;       // "coins" or "bonus"
  const char* field;      // the account record's balance
  const char* amountKey;  // a row's amount in the reply
  const char* subtotalKey;
  bool cents;  // amounts in cents, written as yuan
};
// Coins are whole numbers; bonus amounts are kept in cents and written as yuan.
const Book kCoins{"coins", "allpoints", "points", "subpoints", false};
const Book kBonus{"bonus", "totalbonus", "bonus", "subbonus", true};

qint64 balanceOf(const QVariantMap& account, const Book& book) {
  const QVariant value = account.value(book.field);
  return book.cents ? SandboxMoney::centsOrZero(value) : value.toLongLong();
}

QString amountText(qint64 amount, const Book& book) {
  const QString text = book.cents ? SandboxMoney::yuan(amount) : QString::number(amount);
  // A positive or zero amount gets a "+", so coins 300 read "+300", 0 reads "+0" and -300 reads
  // "-300".
  return amount < 0 ? text : '+' + text;
}

// "+6.50", "-300", "+0" as an amount of the book.
qint64 amountOf(const QString& text, const Book& book) {
  const bool negative = text.startsWith('-');
  // For coins, "-300" gives "300" here and -300 as the result. Text that does not parse counts as
  // 0.
  const QString digits = text.mid(text.startsWith('-') || text.startsWith('+') ? 1 : 0);
  const qint64 magnitude = book.cents ? SandboxMoney::centsOrZero(digits) : digits.toLongLong();
  return negative ? -magnitude : magnitude;
}

QVariantMap row(const QString& type, const QString& name, qint64 amount, const QString& time) {
  return {{"type", type}, {"name", name}, {"amount", amount}, {"time", time}};
}

QString stateKey(const QString& accountId) {
  return "wallet/history/" + accountId;
}

// The account's rows of the book, newest first, read from the sample on
// first use (an account without one starts from its opening balance).
QVariantList rowsOf(SandboxServer& server, const QString& accountId, const Book& book) {
  QVariantMap& state = server.state();
  const QString key = stateKey(accountId);
  // The first call for an account builds both books at once, so a later change to either one finds
  // both in place.
  if (!state.contains(key)) {
    const QVariantMap sample =
        server.sampleData("wallet/history.json").toMap().value(accountId).toMap();
    QVariantMap books;
    for (const Book* b : {&kCoins, &kBonus}) {
      QVariantList rows;
      for (const QVariant& v : sample.value(b->name).toList()) {
        const QVariantMap r = v.toMap();
        rows.append(row(r.value("pointstype").toString(), r.value("fromname").toString(),
                        amountOf(r.value(b->amountKey).toString(), *b),
                        r.value("createtime").toString()));
      }
      const QVariantMap* account = SandboxUsers::of(server).byAccountId(accountId);
      const qint64 opening = account ? balanceOf(*account, *b) : 0;
      // An account with no sample rows for this book, but a nonzero balance, gets one row for that
      // balance, so the rows add up to the balance.
      if (!sample.contains(b->name) && opening != 0)
        rows.append(row(b == &kCoins ? QStringLiteral("2") : QString(),
                        b == &kCoins ? QStringLiteral("注册奖励") : QStringLiteral("账户余额"),
                        opening, QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")));
      books.insert(b->name, rows);
    }
    state.insert(key, books);
  }
  return state.value(key).toMap().value(book.name).toList();
}

bool change(SandboxServer& server, const QString& accountId, qint64 delta, const QString& type,
            const QString& name, const Book& book) {
  QVariantMap* account = SandboxUsers::of(server).byAccountId(accountId);
  if (!account) return false;
  // Reading the rows first loads the history before the balance moves. Otherwise the opening row
  // made later would already include this delta.
  QVariantList rows = rowsOf(server, accountId, book);
  const qint64 balance = balanceOf(*account, book) + delta;
  // A change that would make the balance negative is refused. A zero change succeeds but writes no
  // row.
  if (balance < 0) return false;
  if (delta == 0) return true;
  account->insert(book.field, book.cents ? SandboxMoney::yuan(balance) : QString::number(balance));
  rows.prepend(
      row(type, name, delta, QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")));
  // The books map is read again here because rowsOf() may just have stored it.
  QVariantMap books = server.state().value(stateKey(accountId)).toMap();
  books.insert(book.name, rows);
  server.state().insert(stateKey(accountId), books);
  return true;
}

// "2014-12-20 10:12:03" -> {"2014", "12"}; "2014-09-15" -> {"2014", "9"}.
std::pair<QString, QString> yearMonth(const QString& time) {
  return {time.left(4), QString::number(time.mid(5, 2).toInt())};
}

QVariantMap page(SandboxServer& server, const QString& accountId, int number, const Book& book) {
  const QVariantList rows = rowsOf(server, accountId, book);
  const QVariantMap* account = SandboxUsers::of(server).byAccountId(accountId);
  // The balance after each row: the balance now less what came after it.
  qint64 after = account ? balanceOf(*account, book) : 0;
  QHash<QString, qint64> subtotals;
  QList<qint64> balances;
  for (const QVariant& v : rows) {
    const QVariantMap r = v.toMap();
    const auto [year, month] = yearMonth(r.value("time").toString());
    // The subtotal adds up every row of the month, including rows on other pages.
    subtotals[year + '/' + month] += r.value("amount").toLongLong();
    balances.append(after);
    after -= r.value("amount").toLongLong();
  }
  QVariantList months;
  // Page 1 covers rows 5 to 9. A negative page number gives no rows.
  const int first = number * kRowsPerPage;
  for (int i = qMax(0, first); number >= 0 && i < qMin(int(rows.size()), first + kRowsPerPage);
       ++i) {
    const QVariantMap r = rows.at(i).toMap();
    const auto [year, month] = yearMonth(r.value("time").toString());
    QVariantMap item{{"pointstype", r.value("type")},
                     {"fromname", r.value("name")},
                     {book.amountKey, amountText(r.value("amount").toLongLong(), book)},
                     {"createtime", r.value("time")}};
    if (book.cents) {
      item.insert("fromtype", "1");
      item.insert("totalbonus", SandboxMoney::yuan(balances.at(i)));
    }
    QVariantMap last = months.isEmpty() ? QVariantMap() : months.last().toMap();
    // Only consecutive rows are grouped, so a month whose rows are split by another month's rows
    // gets a second entry.
    if (last.value("year") != year || last.value("month") != month) {
      months.append(
          QVariantMap{{"year", year},
                      {"month", month},
                      {book.subtotalKey, amountText(subtotals.value(year + '/' + month), book)},
                      {"pointArr", QVariantList{item}}});
      continue;
    }
    last.insert("pointArr", last.value("pointArr").toList() << item);
    months.last() = last;
  }
  // Rounds up, so 11 rows make 3 pages and no rows make 0.
  const int pages = int((rows.size() + kRowsPerPage - 1) / kRowsPerPage);
  return {{"totalpages", pages}, {"currpage", number}, {"monthArr", months}};
}

// Counts the rows whose "name" equals `name`, over the whole history and not one page.
int rowsNamed(SandboxServer& server, const QString& accountId, const QString& name,
              const Book& book) {
  int n = 0;
  for (const QVariant& row : rowsOf(server, accountId, book))
    n += row.toMap().value("name").toString() == name ? 1 : 0;
  return n;
}

}  // namespace

qint64 coins(SandboxServer& server, const QString& accountId) {
  const QVariantMap* account = SandboxUsers::of(server).byAccountId(accountId);
  // An unknown account has a balance of 0, and no history is created for it.
  return account ? balanceOf(*account, kCoins) : 0;
}

qint64 bonusCents(SandboxServer& server, const QString& accountId) {
  const QVariantMap* account = SandboxUsers::of(server).byAccountId(accountId);
  return account ? balanceOf(*account, kBonus) : 0;
}

bool changeCoins(SandboxServer& server, const QString& accountId, qint64 delta, const QString& type,
                 const QString& name) {
  return change(server, accountId, delta, type, name, kCoins);
}

bool changeBonus(SandboxServer& server, const QString& accountId, qint64 deltaCents,
                 const QString& type, const QString& name) {
  return change(server, accountId, deltaCents, type, name, kBonus);
}

QVariantMap coinPage(SandboxServer& server, const QString& accountId, int number) {
  return page(server, accountId, number, kCoins);
}

QVariantMap bonusPage(SandboxServer& server, const QString& accountId, int number) {
  return page(server, accountId, number, kBonus);
}

int coinRowsNamed(SandboxServer& server, const QString& accountId, const QString& name) {
  return rowsNamed(server, accountId, name, kCoins);
}

int bonusRowsNamed(SandboxServer& server, const QString& accountId, const QString& name) {
  return rowsNamed(server, accountId, name, kBonus);
}

}  // namespace SandboxWallet
