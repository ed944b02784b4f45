#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "payments/WriteTrace.h"

// Reads the signed-in account's coin history ("pointDateilByMonth.do") and
// bonus history ("bonusByMonth.do") from the server, newest first, page by
// page, without touching the containers the detail screens page through.
namespace WalletHistory {

// Pages read at most to find the rows newer than a mark.
inline constexpr int kMaxPages = 10;

// Where a history stood: the id of its newest row (WriteTrace::Seen::id()),
// the empty text for a history without rows.
using Mark = QString;

// The rows of one page reply, newest first, each with the balance it left
// (the bonus rows' own "totalbonus" where given, else worked back from the
// balance the reply carries); none when the reply cannot be read. `above`:
// the sum of the amounts of the newer rows on the pages before it.
std::optional<QList<WriteTrace::Seen>> rowsOfPage(WriteTrace::Book book, const QVariantMap& reply,
                                                  qint64 above);

// A read gives its value, or none and why: the server's message when it
// refused the read (an account signed in elsewhere...), else the network
// failure text.
using MarkRead = std::function<void(const std::optional<Mark>& mark, const QString& why)>;
using RowsRead =
    std::function<void(const std::optional<QList<WriteTrace::Seen>>& rows, const QString& why)>;

// The newest row of `book` now: none when the history could not be read.
void readMark(WriteTrace::Book book, MarkRead done);

// The rows of `book` newer than `mark`, newest first: none when the history
// could not be read or changed while it was read. A history that no longer
// holds the mark within kMaxPages pages shows no row newer than it.
void readSince(WriteTrace::Book book, const Mark& mark, RowsRead done);

}  // namespace WalletHistory
