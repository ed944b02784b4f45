#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class BoAwardRoomModel;

// The signed-in account's joins of one room as the room's first page tells
// them. A paid join whose answer went missing is judged by them: the count
// read right before the join went out against the count read again.
struct BoAwardOwnJoins {
  qint64 count = 0;    // "joincount"; without a number in it, the codes of "my"
  QStringList codes;   // the codes of "my"
  bool ended = false;  // "isopen": drawn, or closed undrawn

  static BoAwardOwnJoins of(const BoAwardRoomModel& room);
  // As kept with a write whose result is not known yet.
  QVariantMap toMap() const;
  static BoAwardOwnJoins fromMap(const QVariantMap& map);
  // Whether such a map holds a count (fromMap() reads a missing one as 0).
  static bool holdsCount(const QVariantMap& map);
  // The joins of the room as its last read gave them (none before one).
  static std::optional<BoAwardOwnJoins> lastRead(const QString& prizemessageid);
  // The one code `after` holds that `before` does not; empty unless exactly one.
  static QString newCode(const BoAwardOwnJoins& before, const BoAwardOwnJoins& after);

  // Reads the room's first page through BoAwardModel (a read: sent again on
  // a new connection when a kept-alive one had been closed) and gives the
  // joins, or none and the message when it could not be read. A read not
  // answered within LostAnswerCheck::readTimeout() (on the main queue's
  // clock) could not be read: none and the network failure text. The block
  // is called once, also when the caller has gone.
  using Block =
      std::function<void(const std::optional<BoAwardOwnJoins>& joins, const QString& msg)>;
  static void read(const QString& prizemessageid, Block done);
};
