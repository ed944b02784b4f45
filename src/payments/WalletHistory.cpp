/*
 * Reads the coin and bonus histories page by page and turns each reply into rows that carry the
 * balance each row left. readPage puts the two different endpoints behind one callback, and
 * rowsOfPage parses a reply. readMark takes the newest row of the first page. readSince walks the
 * pages through a shared Walk until it meets the mark, and checks that every page shows the same
 * balance.
 */
#include "payments/WalletHistory.h"

#include <memory>

#include "api/UserOperationAPI.h"
#include "api/UserOperationModel.h"
#include "api/WalletValues.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ApiEndpoint.h"
#include "core/net/BaseAPI.h"
#include "payments/PaymentsLog.h"
#include "payments/PrizeMoney.h"

namespace WalletHistory {

namespace {

using WriteTrace::Book;
using WriteTrace::Seen;
using PageRead = std::function<void(const std::optional<QVariantMap>& reply, const QString& why)>;

// "+6.50", "-300" as an amount of the book (coins, or cents of the bonus).
std::optional<qint64> amountOf(Book book, const QVariant& value) {
  // The leading sign is stripped and applied afterwards, because the bonus parser rejects signs
  // and a coin magnitude must not be negative; "+-5" therefore gives nothing.
  QString text = WalletValues::text(value).trimmed();
  const bool negative = text.startsWith(QLatin1Char('-'));
  if (negative || text.startsWith(QLatin1Char('+'))) text = text.mid(1);
  std::optional<qint64> magnitude;
  if (book == Book::Bonus) {
    magnitude = PrizeMoney::centsFromYuan(text);
  } else {
    bool ok = false;
    const qint64 coins = text.toLongLong(&ok);
    if (ok && coins >= 0) magnitude = coins;
  }
  if (!magnitude) return std::nullopt;
  return negative ? -*magnitude : *magnitude;
}

// The balance a page reply carries.
std::optional<qint64> balanceOf(Book book, const QVariantMap& reply) {
  const QVariant value =
      reply.value("data").toMap().value(book == Book::Coins ? "allpoints" : "totalbonus");
  // A coin balance may be any integer, negative ones included; a bonus balance goes through the
  // cents parser, which accepts no sign.
  if (book == Book::Coins) {
    bool ok = false;
    const qint64 coins = WalletValues::text(value).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(coins) : std::nullopt;
  }
  return PrizeMoney::centsFromYuan(WalletValues::text(value));
}

// Why a read came to nothing: the server's message when it refused it, else
// the network failure text.
QString whyOf(const QString& msg) {
  return msg.isEmpty() ? BaseAPI::kNetworkFailureText : msg;
}

void readPage(Book book, int page, PageRead done) {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  const QString number = QString::number(page);
  if (book == Book::Coins) {
    UserOperationAPI::shareAPI().getCoinDetail(
        number, user.accountId(), user.sign(), kAppId,
        [done = std::move(done)](const std::optional<QVariantMap>& json, const QString& msg,
                                 ResultStatus ok) {
          // The coin call succeeds only when its status is ok and a body came back, while the
          // bonus call counts any body as success.
          if (ok && json) return done(json, QString());
          done(std::nullopt, whyOf(msg));
        });
    return;
  }
  ApiRequest::sendForData(
      UserOperationModel::rmbDetailEndpoint(),
      QVariantMap{{"accountId", user.accountId()}, {"appid", kAppId}},
      QVariantMap{{"currpage", number}}, user.sign(),
      [done = std::move(done)](const std::optional<QVariantMap>& json, const QString& msg) {
        done(json, json ? QString() : whyOf(msg));
      });
}

// A walk down the pages of one history to a mark.
struct Walk {
  Book book = Book::Coins;
  Mark mark;
  std::function<void(const std::optional<QList<Seen>>&, const QString&)> done;
  QList<Seen> rows;
  // The first page's balance; every later page must show the same one.
  std::optional<qint64> balance;
  // The sum of the amounts of the rows already collected, passed to rowsOfPage so that balances
  // carry on across pages.
  qint64 above = 0;
  int page = 0;
};

void step(const std::shared_ptr<Walk>& walk) {
  // The lambda holds the shared Walk, which keeps it alive between the asynchronous page reads.
  readPage(
      walk->book, walk->page, [walk](const std::optional<QVariantMap>& reply, const QString& why) {
        if (!reply) return walk->done(std::nullopt, why);
        const auto balance = balanceOf(walk->book, *reply);
        const auto rows = rowsOfPage(walk->book, *reply, walk->above);
        // A balance other than the first page's: the history moved meanwhile.
        if (!balance || !rows || (walk->balance && *walk->balance != *balance))
          return walk->done(std::nullopt, BaseAPI::kNetworkFailureText);
        walk->balance = balance;
        for (const Seen& row : *rows) {
          // The marked row and everything older are left out, so the rows collected so far are
          // exactly the rows newer than the mark.
          if (!walk->mark.isEmpty() && row.id() == walk->mark)
            return walk->done(walk->rows, QString());
          walk->rows.append(row);
          walk->above += row.amount;
        }
        const int pages = int(WalletValues::intValue(reply->value("totalpages")));
        // A page is the last when totalpages says so or when it holds no rows. An empty mark means
        // the history had no rows before, so every row up to here is new.
        const bool last = walk->page + 1 >= pages || rows->isEmpty();
        if (last && walk->mark.isEmpty()) return walk->done(walk->rows, QString());
        // Past the end, or past the pages it may read, without the mark: the
        // history no longer holds the row it stood at, and shows nothing newer.
        if (last || walk->page + 1 >= kMaxPages) {
          qCInfo(lcPayments) << "the history no longer reaches where it stood before the write";
          return walk->done(QList<Seen>(), QString());
        }
        ++walk->page;
        step(walk);
      });
}

}  // namespace

std::optional<QList<Seen>> rowsOfPage(Book book, const QVariantMap& reply, qint64 above) {
  const auto balance = balanceOf(book, reply);
  if (!balance) return std::nullopt;
  QList<Seen> rows;
  // Balances are worked back from the reply's balance. With balance 100, above 0 and rows +20 then
  // -5, the first row left 100 and the second 80; a following page starts at 85 with above 15.
  qint64 after = *balance - above;
  const char* amountKey = book == Book::Coins ? "points" : "bonus";
  for (const QVariant& month : reply.value("data").toMap().value("monthArr").toList()) {
    for (const QVariant& v : month.toMap().value("pointArr").toList()) {
      const QVariantMap item = v.toMap();
      const auto amount = amountOf(book, item.value(amountKey));
      // One unreadable amount makes the whole page unreadable, since every later balance depends
      // on it.
      if (!amount) return std::nullopt;
      Seen row{book,
               WalletValues::text(item.value("pointstype")),
               WalletValues::text(item.value("fromname")),
               *amount,
               WalletValues::text(item.value("createtime")),
               after};
      // A bonus row's own readable total replaces the balance worked back for it.
      if (book == Book::Bonus)
        if (const auto own =
                PrizeMoney::centsFromYuan(WalletValues::text(item.value("totalbonus"))))
          row.balanceAfter = *own;
      rows.append(row);
      after -= *amount;
    }
  }
  return rows;
}

void readMark(Book book, MarkRead done) {
  readPage(
      book, 0,
      [book, done = std::move(done)](const std::optional<QVariantMap>& reply, const QString& why) {
        if (!reply) return done(std::nullopt, why);
        const auto rows = rowsOfPage(book, *reply, 0);
        if (!rows) return done(std::nullopt, BaseAPI::kNetworkFailureText);
        // An empty history gives the empty mark, which readSince treats as meaning that every row
        // is newer.
        done(rows->isEmpty() ? Mark() : rows->first().id(), QString());
      });
}

void readSince(Book book, const Mark& mark, RowsRead done) {
  auto walk = std::make_shared<Walk>();
  walk->book = book;
  walk->mark = mark;
  walk->done = std::move(done);
  step(walk);
}

}  // namespace WalletHistory
