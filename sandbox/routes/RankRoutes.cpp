// Rank lists: five global boards from the sample files, each with the user's
// own place, and the friends board built from the contacts the app uploads.
#include <QJsonDocument>

#include "core/net/FLEncrypt.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace {

const QStringList kEncryptedFields{"accountid", "headportrait", "phoneaccount"};

HttpResponse board(SandboxRequest& r, const QString& file) {
  const auto check = sandboxRequireUser(r);
  if (!check.user) return *check.failure;
  QVariantMap data = r.server.sampleData(file).toMap();
  QVariantMap mine = data.value("myrank").toMap();
  mine.insert("nickname", check.user->value("nickname"));
  mine.insert("allpoints", check.user->value("allpoints"));
  mine.insert("headportrait", check.user->value("headportrait"));
  mine.insert("phoneaccount", check.user->value("phoneaccount"));
  mine.insert("accountid", check.user->value("accountId"));
  data.insert("myrank", mine);
  data.insert("rank", SandboxServer::encryptFields(data.value("rank"), kEncryptedFields, r.keys));
  return SandboxServer::success(data, "查询成功");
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
  for (const char* action :
       {"queryintegralRank", "queryRichIntegralRank", "queryWinningIntegralRank",
        "queryDrawingIntegralRank", "queryTradingIntegralRank"}) {
    const QString name = QString::fromLatin1(action);
    server.addEndpoint({.area = "rank",
                        .path = "wlp/moabout_618/" + name + ".do",
                        .encrypted = {"accountId", "appid"},
                        .sign = SandboxSign::User},
                       [name](SandboxRequest& r) { return board(r, "ranks/" + name + ".json"); });
  }
  server.addEndpoint({.area = "rank",
                      .path = "wlp/moabout_618/queryJuniorIntegralRank.do",
                      .encrypted = {"accountId", "appid"},
                      .sign = SandboxSign::User},
                     juniorBoard);
}
