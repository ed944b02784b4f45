#pragma once

#include <QDate>
#include <QString>

class SandboxServer;

// What each account did, as the tasks and the rank lists count it: the
// shakes it made (in all, and on the current day), the shares that earned it
// a shake and the treasure rooms it joined on the current day. Days are those of the server's clock
// (http().now(), which tests move on): the calendar date the wall clock read
// when the server first counted, moved on by the time its clock has run
// since. An account keeps one small record; a new day starts its day's
// counts afresh.
namespace SandboxActivity {

// The date on the server's clock.
QDate today(SandboxServer& server);

// The account shook (the server counted one of its chances).
void shook(SandboxServer& server, const QString& accountId);
// A share of the account earned it one more shake.
void shared(SandboxServer& server, const QString& accountId);
// The account joined a treasure room (its join was taken).
void joinedRoom(SandboxServer& server, const QString& accountId);

int shakesToday(SandboxServer& server, const QString& accountId);
int sharesToday(SandboxServer& server, const QString& accountId);
int roomsJoinedToday(SandboxServer& server, const QString& accountId);
qint64 shakesInAll(SandboxServer& server, const QString& accountId);

}  // namespace SandboxActivity
