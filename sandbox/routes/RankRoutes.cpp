// Rank lists: five global boards, each the sample's users and this server's
// accounts ranked by the board's figure, with the user's own place, and the
// friends board built from the contacts the app uploads.
#include <QJsonDocument>
#include <algorithm>

#include "core/net/FLEncrypt.h"
#include "server/SandboxActivity.h"
#include "server/SandboxPurchases.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace {

const QStringList kEncryptedFields{"accountid", "headportrait", "phoneaccount"};
// The entries a board lists; the user's own place is told beside them.
constexpr qsizetype kListed = 10;

// What a board ranks by: the entry field that shows it ("allpoints" or
// "num") and an account's figure.
enum class Measure { Coins, TradedCoins, Prizes, Shakes };
struct Board {
  const char* action;
  Measure measure;
};
constexpr Board kBoards[] = {{"queryintegralRank", Measure::Coins},
                             {"queryRichIntegralRank", Measure::Coins},
                             {"queryTradingIntegralRank", Measure::TradedCoins},
                             {"queryWinningIntegralRank", Measure::Prizes},
                             {"queryDrawingIntegralRank", Measure::Shakes}};

bool countsInCoins(Measure measure) {
  return measure == Measure::Coins || measure == Measure::TradedCoins;
}

qint64 figureOf(SandboxServer& server, const QVariantMap& account, Measure measure) {
  switch (measure) {
    case Measure::Coins:
      return account.value("allpoints").toLongLong();
    case Measure::TradedCoins:
      // No prize is sold between the sandbox's accounts: none earned coins so.
      return 0;
    case Measure::Prizes:
      return account.value("prizecount").toLongLong();
    case Measure::Shakes:
      return SandboxActivity::shakesInAll(server, account.value("accountId").toString());
  }
  return 0;
}

// An account as a board lists it: the board's figure in its field, the
// other field as the account holds it.
QVariantMap entryOf(const QVariantMap& account, Measure measure, qint64 figure) {
  const bool coins = countsInCoins(measure);
  return {{"nickname", account.value("nickname")},
          {"allpoints", coins ? QString::number(figure) : account.value("allpoints").toString()},
          {"num", coins ? account.value("prizecount").toString() : QString::number(figure)},
          {"accountid", account.value("accountId")},
          {"headportrait", account.value("headportrait")},
          {"phoneaccount", account.value("phoneaccount")}};
}

// The board: the sample's users and every account of this server, by figure
// (the sample's first among equals, then the accounts by id). It lists the
// first kListed; "myrank" is the user's own entry, with its place.
HttpResponse board(SandboxRequest& r, const QString& file, Measure measure) {
  const auto check = sandboxRequireUser(r);
  if (!check.user) return *check.failure;
  const QString me = check.user->value("accountId").toString();
  SandboxPurchases::countHeld(r.server, me);
  const char* field = countsInCoins(measure) ? "allpoints" : "num";
  struct Ranked {
    qint64 figure;
    QVariantMap entry;
  };
  QList<Ranked> ranked;
  for (const QVariant& v : r.server.sampleData(file).toMap().value("rank").toList()) {
    QVariantMap entry = v.toMap();
    ranked.append({entry.value(QLatin1String(field)).toLongLong(), entry});
  }
  for (const QVariantMap* account : SandboxUsers::of(r.server).accounts()) {
    const qint64 figure = figureOf(r.server, *account, measure);
    ranked.append({figure, entryOf(*account, measure, figure)});
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Ranked& a, const Ranked& b) { return a.figure > b.figure; });
  QVariantList rank;
  QVariantMap mine;
  for (qsizetype i = 0; i < ranked.size(); ++i) {
    QVariantMap& entry = ranked[i].entry;
    entry.insert("rn", QString::number(i + 1));
    if (i < kListed) rank.append(entry);
    if (entry.value("accountid") == me) mine = entry;
  }
  return SandboxServer::success(
      QVariantMap{{"rank", SandboxServer::encryptFields(rank, kEncryptedFields, r.keys)},
                  {"myrank", mine}},
      "查询成功");
}

// The friends board: the user and the sample accounts whose phone is in the
// uploaded address book, by coins.
HttpResponse juniorBoard(SandboxRequest& r) {
  const auto check = sandboxRequireUser(r);
  if (!check.user) return *check.failure;
  QStringList phones;
  if (r.params.contains("userbook")) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.value("userbook").toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
      return SandboxServer::failure("通讯录数据有误");
    for (const QVariant& v : doc.toVariant().toList()) {
      const auto phone = FLEncrypt::desDecrypt(v.toMap().value("phone").toString(), r.keys.desKey);
      if (!phone) return SandboxServer::failure("通讯录数据有误");
      phones << *phone;
    }
  }
  SandboxUsers& users = SandboxUsers::of(r.server);
  QList<QVariantMap> people{*check.user};
  for (const QString& phone : phones) {
    const QVariantMap* friendAccount = users.byPhone(phone);
    if (friendAccount && friendAccount->value("accountId") != check.user->value("accountId"))
      people << *friendAccount;
  }
  std::stable_sort(people.begin(), people.end(), [](const QVariantMap& a, const QVariantMap& b) {
    return a.value("allpoints").toLongLong() > b.value("allpoints").toLongLong();
  });
  QVariantList rank;
  QVariantMap mine;
  for (int i = 0; i < people.size(); ++i) {
    const QVariantMap& p = people[i];
    const QVariantMap entry{
        {"rn", QString::number(i + 1)},           {"nickname", p.value("nickname")},
        {"allpoints", p.value("allpoints")},      {"num", p.value("prizecount")},
        {"accountid", p.value("accountId")},      {"headportrait", p.value("headportrait")},
        {"phoneaccount", p.value("phoneaccount")}};
    rank << entry;
    if (p.value("accountId") == check.user->value("accountId")) mine = entry;
  }
  return SandboxServer::success(
      QVariantMap{{"rank", SandboxServer::encryptFields(rank, kEncryptedFields, r.keys)},
                  {"myrank", mine}},
      "查询成功");
}

}  // namespace

void registerRankRoutes(SandboxServer& server) {
  for (const Board& b : kBoards) {
    const QString name = QString::fromLatin1(b.action);
    server.addEndpoint({.area = "rank",
                        .path = "wlp/moabout_618/" + name + ".do",
                        .encrypted = {"accountId", "appid"},
                        .sign = SandboxSign::User},
                       [name, measure = b.measure](SandboxRequest& r) {
                         return board(r, "ranks/" + name + ".json", measure);
                       });
  }
  server.addEndpoint({.area = "rank",
                      .path = "wlp/moabout_618/queryJuniorIntegralRank.do",
                      .encrypted = {"accountId", "appid"},
                      .sign = SandboxSign::User},
                     juniorBoard);
}
